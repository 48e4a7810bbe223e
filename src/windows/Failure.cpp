// A window program's standard error goes nowhere, so the line that ends the game is
// shown in a message box too, where the player reads it.

#include "system/Failure.h"

#include <SDL.h>

namespace failure {

void show(const std::string& line) {
    // SDL 2.30 and later show a message box only through the video driver that
    // SDL_VIDEODRIVER names, and the failure being shown may be that the driver named
    // there does not exist; the box is Windows' own, so it is asked of that driver.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "windows", SDL_HINT_OVERRIDE);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Kryndal", line.c_str(), nullptr);
}

}  // namespace failure
