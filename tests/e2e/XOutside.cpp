#include "XOutside.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <memory>

bool destroy_the_window_from_outside() {
    unsigned long id = 0;
    for (Uint32 sdl_id = 1; sdl_id < 256 && id == 0; ++sdl_id) {
        if (SDL_Window* window = SDL_GetWindowFromID(sdl_id)) {
            SDL_SysWMinfo info;
            SDL_VERSION(&info.version);
            if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
                id = info.info.x11.window;
            }
        }
    }
    std::unique_ptr<Display, int (*)(Display*)> other(XOpenDisplay(nullptr), XCloseDisplay);
    if (id == 0 || !other) {
        return false;
    }
    XDestroyWindow(other.get(), id);
    XSync(other.get(), False);
    return true;
}

namespace {

// The X connection and window of the one SDL window there is.
bool games_window(Display** display, unsigned long* window) {
    for (Uint32 sdl_id = 1; sdl_id < 256; ++sdl_id) {
        if (SDL_Window* found = SDL_GetWindowFromID(sdl_id)) {
            SDL_SysWMinfo info;
            SDL_VERSION(&info.version);
            if (SDL_GetWindowWMInfo(found, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
                *display = info.info.x11.display;
                *window = info.info.x11.window;
                return true;
            }
        }
    }
    return false;
}

// Maps a window made and destroyed on `display` a moment before: the server answers
// with BadWindow about a resource of that connection that is not the game's window.
void map_a_window_that_is_gone(Display* display) {
    const ::Window gone =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(display, gone);
    XMapWindow(display, gone);
    XSync(display, False);
}

}  // namespace

bool make_an_error_on_another_connection() {
    Display* games = nullptr;
    unsigned long window = 0;
    std::unique_ptr<Display, int (*)(Display*)> other(XOpenDisplay(nullptr), XCloseDisplay);
    if (!games_window(&games, &window) || !other) {
        return false;
    }
    map_a_window_that_is_gone(other.get());
    return true;
}

bool make_errors_on_the_games_connection() {
    Display* games = nullptr;
    unsigned long window = 0;
    if (!games_window(&games, &window)) {
        return false;
    }
    map_a_window_that_is_gone(games);
    // No atom has this number: BadAtom, and no name.
    if (char* name = XGetAtomName(games, 0x1fffffff)) {
        XFree(name);
    }
    XSync(games, False);
    return true;
}
