// SDL's video as SDL starts it, with SDL's own choice of driver.

#include "system/Video.h"

#include <SDL.h>

#include <string>

#include "system/PlatformError.h"

void video::start() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw PlatformError(std::string("video could not start: ") + SDL_GetError());
    }
}
