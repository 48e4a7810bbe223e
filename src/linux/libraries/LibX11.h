#pragma once
// libX11, opened when the game first needs it: SDL's X11 video driver needs it too,
// so a system without it has no X11 for the game, and the game leaves X11 out.

class SharedLibrary;

class LibX11 {
public:
    static constexpr const char* SONAME = "libX11.so.6";
    // Whether the library is installed; opens it at the first call.
    static bool available();
    static const SharedLibrary& library();
};
