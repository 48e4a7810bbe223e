#pragma once
// libxcb, opened when the game first looks for an X display: without it (a
// Wayland-only system) the game leaves X11 out.

class SharedLibrary;

class LibXcb {
public:
    static constexpr const char* SONAME = "libxcb.so.1";
    // Whether the library is installed; opens it at the first call.
    static bool available();
    static const SharedLibrary& library();
};
