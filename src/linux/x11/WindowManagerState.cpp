#include "system/WindowManagerState.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

struct X11Window {
    Display* display = nullptr;
    ::Window window = 0;
};

std::optional<X11Window> x11_window_of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    return X11Window{info.info.x11.display, info.info.x11.window};
}

// Whether the window's property (a list of atoms) holds the atom; a property the
// window lacks holds nothing.
bool atom_list_has(Display* display, ::Window window, Atom property, Atom wanted) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, XA_ATOM, &type, &format,
                           &count, &left, &data) != Success) {
        return false;
    }
    bool found = false;
    if (data != nullptr && type == XA_ATOM && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i) {
            found = atoms[i] == wanted;
        }
    }
    if (data != nullptr) {
        XFree(data);
    }
    return found;
}

bool has_property(Display* display, ::Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1, False, AnyPropertyType, &type, &format,
                           &count, &left, &data) != Success) {
        return false;
    }
    if (data != nullptr) {
        XFree(data);
    }
    return type != None;
}

// The window as a window manager that keeps the fullscreen state manages it: the
// root names the state among the ones it supports, and the window manager has taken
// the window up (its ICCCM WM_STATE).
std::optional<X11Window> managed_x11_window(SDL_Window* window) {
    const std::optional<X11Window> x11 = x11_window_of(window);
    if (!x11) {
        return std::nullopt;
    }
    Display* display = x11->display;
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    const Atom wm_state = XInternAtom(display, "WM_STATE", False);
    if (!atom_list_has(display, DefaultRootWindow(display), supported, fullscreen) ||
        !has_property(display, x11->window, wm_state)) {
        return std::nullopt;
    }
    return x11;
}

}  // namespace

namespace window_manager_state {

std::optional<bool> fullscreen(SDL_Window* window) {
    const std::optional<X11Window> x11 = managed_x11_window(window);
    if (!x11) {
        return std::nullopt;
    }
    return atom_list_has(x11->display, x11->window,
                         XInternAtom(x11->display, "_NET_WM_STATE", False),
                         XInternAtom(x11->display, "_NET_WM_STATE_FULLSCREEN", False));
}

bool ask_fullscreen(SDL_Window* window, bool on) {
    const std::optional<X11Window> x11 = managed_x11_window(window);
    if (!x11) {
        return false;
    }
    // The EWMH request a client makes of the window manager for its own window.
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = x11->window;
    request.xclient.message_type = XInternAtom(x11->display, "_NET_WM_STATE", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = on ? 1 : 0;  // _NET_WM_STATE_ADD or _NET_WM_STATE_REMOVE
    request.xclient.data.l[1] =
        static_cast<long>(XInternAtom(x11->display, "_NET_WM_STATE_FULLSCREEN", False));
    request.xclient.data.l[2] = 0;
    request.xclient.data.l[3] = 1;  // asked by an ordinary application
    const Status sent = XSendEvent(x11->display, DefaultRootWindow(x11->display), False,
                                   SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(x11->display);
    return sent != 0;
}

}  // namespace window_manager_state
