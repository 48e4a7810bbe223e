#include "linux/libraries/LibXcb.h"

#include "linux/libraries/SharedLibrary.h"

const SharedLibrary& LibXcb::library() {
    static const SharedLibrary library(SONAME);
    return library;
}

bool LibXcb::available() {
    return library().loaded();
}

// The library's functions the game calls, defined here and hidden inside the game,
// so that nothing else in the process (libX11's own libxcb) is handed them in place of the
// library's.
#pragma GCC visibility push(hidden)
#include <xcb/xcb.h>

extern "C" {

xcb_connection_t* xcb_connect(const char* display, int* screen) {
    return KRYNDAL_REAL(LibXcb::library(), xcb_connect)(display, screen);
}

void xcb_disconnect(xcb_connection_t* connection) {
    KRYNDAL_REAL(LibXcb::library(), xcb_disconnect)(connection);
}

int xcb_connection_has_error(xcb_connection_t* connection) {
    return KRYNDAL_REAL(LibXcb::library(), xcb_connection_has_error)(connection);
}

const struct xcb_setup_t* xcb_get_setup(xcb_connection_t* connection) {
    return KRYNDAL_REAL(LibXcb::library(), xcb_get_setup)(connection);
}

xcb_screen_iterator_t xcb_setup_roots_iterator(const xcb_setup_t* setup) {
    return KRYNDAL_REAL(LibXcb::library(), xcb_setup_roots_iterator)(setup);
}

void xcb_screen_next(xcb_screen_iterator_t* iterator) {
    KRYNDAL_REAL(LibXcb::library(), xcb_screen_next)(iterator);
}

}  // extern "C"
#pragma GCC visibility pop
