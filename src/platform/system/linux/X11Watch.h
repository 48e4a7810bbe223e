#pragma once
// Keeps the X server's bad news inside the game.
//
// Xlib's own handlers print a dump and exit the process when the server reports an
// error (a window destroyed from outside is one), and exit with a line of their own
// when the connection breaks, so no destructor of ours would run. These handlers
// only take note; the event source then ends the game the ordinary way.

#include <string>

struct SDL_Window;

class X11Watch {
public:
    enum class Fate {
        Fine,
        WindowGone,      // destroyed by someone else: the same as a close request
        ConnectionLost,  // the X server went away or broke the connection
        Failed,          // the server refused a request the game cannot do without
    };

    // Takes over Xlib's process-wide error handlers. Call before SDL opens its
    // connection, so SDL's own handler passes errors on to ours.
    static void install();
    // Watches the connection and the window SDL made, forgetting what happened to
    // any window watched before; does nothing for a window on another video driver.
    // Until a connection is watched, losing it ends the process with our line.
    static void watch(SDL_Window* window);
    // Stops watching the window, if it is the one watched; call before destroying
    // it, so that its end is not the fate of the next window.
    static void forget(SDL_Window* window);
    // What happened since the start, the worst first, and the words for it.
    static Fate fate();
    static std::string what_happened();
};
