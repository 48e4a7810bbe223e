#include "linux/libraries/LibX11.h"

#include "linux/libraries/SharedLibrary.h"

const SharedLibrary& LibX11::library() {
    static const SharedLibrary library(SONAME);
    return library;
}

bool LibX11::available() {
    return library().loaded();
}

// The library's functions the game calls, defined here and hidden inside the game,
// so that nothing else in the process (SDL's own libX11) is handed them in place of the
// library's.
#pragma GCC visibility push(hidden)
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

extern "C" {

XErrorHandler XSetErrorHandler(XErrorHandler handler) {
    return KRYNDAL_REAL(LibX11::library(), XSetErrorHandler)(handler);
}

XIOErrorHandler XSetIOErrorHandler(XIOErrorHandler handler) {
    return KRYNDAL_REAL(LibX11::library(), XSetIOErrorHandler)(handler);
}

int XGetWindowProperty(Display* display, Window window, Atom property, long offset, long length,
                       Bool remove, Atom wanted_type, Atom* type, int* format, unsigned long* count,
                       unsigned long* left, unsigned char** data) {
    return KRYNDAL_REAL(LibX11::library(), XGetWindowProperty)(display, window, property, offset,
                                                               length, remove, wanted_type, type,
                                                               format, count, left, data);
}

int XFree(void* data) {
    return KRYNDAL_REAL(LibX11::library(), XFree)(data);
}

Atom XInternAtom(Display* display, const char* name, Bool only_if_exists) {
    return KRYNDAL_REAL(LibX11::library(), XInternAtom)(display, name, only_if_exists);
}

Status XSendEvent(Display* display, Window window, Bool propagate, long mask, XEvent* event) {
    return KRYNDAL_REAL(LibX11::library(), XSendEvent)(display, window, propagate, mask, event);
}

int XFlush(Display* display) {
    return KRYNDAL_REAL(LibX11::library(), XFlush)(display);
}

Status XGetWindowAttributes(Display* display, Window window, XWindowAttributes* attributes) {
    return KRYNDAL_REAL(LibX11::library(), XGetWindowAttributes)(display, window, attributes);
}

int XQueryKeymap(Display* display, char keys[32]) {
    return KRYNDAL_REAL(LibX11::library(), XQueryKeymap)(display, keys);
}

KeySym XkbKeycodeToKeysym(Display* display, KeyCode code, int group, int level) {
    return KRYNDAL_REAL(LibX11::library(), XkbKeycodeToKeysym)(display, code, group, level);
}

char* XKeysymToString(KeySym keysym) {
    return KRYNDAL_REAL(LibX11::library(), XKeysymToString)(keysym);
}

int XSelectInput(Display* display, Window window, long mask) {
    return KRYNDAL_REAL(LibX11::library(), XSelectInput)(display, window, mask);
}

Status XQueryTree(Display* display, Window window, Window* root, Window* parent, Window** children,
                  unsigned int* count) {
    return KRYNDAL_REAL(LibX11::library(), XQueryTree)(display, window, root, parent, children,
                                                       count);
}

}  // extern "C"
#pragma GCC visibility pop
