#pragma once
// Keeps the X server's bad news inside the game.
//
// Xlib's own handlers print a dump and exit the process when the server reports an
// error (a window destroyed from outside is one), and exit without a word when the
// connection breaks. Ours take note of errors, which the event source then ends the
// game on the ordinary way, and end the game with our line when the connection
// breaks.

#include <string>

struct SDL_Window;

class X11Watch {
public:
    enum class Fate {
        Fine,
        WindowGone,  // destroyed by someone else: the same as a close request
        Failed,      // the server refused a request the game cannot do without
    };

    // Takes over Xlib's process-wide error handlers. Call before SDL opens its
    // connection, so SDL's own handler passes errors on to ours.
    static void install();
    // Watches the connection and the window SDL made, forgetting what happened to
    // any window watched before; does nothing for a window on another video driver.
    static void watch(SDL_Window* window);
    // Stops watching the window, if it is the one watched; call before destroying
    // it, so that its end is not the fate of the next window.
    static void forget(SDL_Window* window);
    // What happened since the start, the worst first, and the words for it.
    static Fate fate();
    static std::string what_happened();
};
