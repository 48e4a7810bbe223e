// The system pieces of the game in a browser page. The page is the whole system:
// its standard streams are the browser's console, its one display is the canvas
// (SDL's Emscripten video driver, or the driver SDL_VIDEODRIVER names, as the
// headless tests ask for the dummy one), nothing can destroy the window from
// outside or take the keyboard without SDL hearing of it, and no sound library
// talks on standard error: what the page does not do is the null system's.

#include "system/Video.h"

#include <SDL.h>

#include <string>

#include "system/PlatformError.h"

namespace video {

void start() {
    // With it on, SDL makes the canvas the window's size times the display's pixel
    // ratio but keeps the window's surface at the window's size, so the picture
    // would fill only a corner of the canvas.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw PlatformError(std::string("video could not start: ") + SDL_GetError());
    }
}

}  // namespace video
