// The window's pixels reach the display as SDL hands them over.

#include "system/WindowPresent.h"

#include <SDL.h>

int window_present::show_places(SDL_Window* window, const SDL_Rect* places, int count) {
    return places != nullptr ? SDL_UpdateWindowSurfaceRects(window, places, count)
                             : SDL_UpdateWindowSurface(window);
}
