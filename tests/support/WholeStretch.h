#pragma once
// What a window of another size should hold when it shows a picture, made without
// the game's scaler: the fit worked out here on its own, then the whole picture put
// into it by SDL's linear scale worked out pixel by pixel in plain integers (a smooth
// size: what SDL_SoftStretchLinear gives where it scales with SSE2 or NEON; its plain
// C path, the browser's, rounds each pass apart and differs by one now and then), or
// each picture pixel repeated k × k times by plain indexing (a whole multiple k),
// black around. The window tests compare the game's window with this after every
// present, on every system.

#include <SDL.h>

#include <string>

#include "gfx/Surface.h"

// The picture shown whole in a window of width × height pixels, in the window's
// usual format (32-bit RGB, SDL_PIXELFORMAT_RGB888).
Surface whole_stretch(const Surface& picture, int width, int height);

// Empty when a window holds the same pixels as the expected one (the padding byte
// of a 32-bit pixel aside); otherwise how many pixels differ and the first of them.
std::string window_difference(const SDL_Surface* shown, const Surface& expected);
