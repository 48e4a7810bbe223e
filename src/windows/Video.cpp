// SDL's own Windows video driver needs no probe and no watch beside it: a window
// closed from outside is an SDL quit event there, the keyboard is let go by SDL when
// the window loses it, and a minimised window is all Windows hides, which SDL
// reports.

#include "system/Video.h"

#include <SDL.h>

#include <string>

#include "system/PlatformError.h"
#include "system/Watchdog.h"

namespace video {

void start() {
    Watchdog::waiting_for("the video driver to start");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw PlatformError(std::string("video could not start: ") + SDL_GetError());
    }
    // The window's own GDI framebuffer, as on an X server: a Direct3D surface
    // would cost more for the places a frame changes. A user's own setting wins.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
}

}  // namespace video
