#pragma once
// Finds the SDL window behind a game's screen, for tests that hand a window events
// or read back what it shows.

#include <SDL.h>

#include "gfx/Surface.h"

// The SDL window whose surface is the given screen, or null when no window holds it.
inline SDL_Window* window_of(const Surface& screen) {
    for (Uint32 id = 1; id < 256; ++id) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        if (window != nullptr && SDL_GetWindowSurface(window) == screen.sdl()) {
            return window;
        }
    }
    return nullptr;
}
