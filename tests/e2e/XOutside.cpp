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
