#pragma once
// How the window's pixels reach the display.

struct SDL_Window;
struct SDL_Rect;

namespace window_present {

// Hands the given places of the window's surface (window pixels), or the whole
// surface when `places` is null, to the display; SDL's result: 0, or negative with
// SDL's error set. SDL's own on the desktop; a browser page puts only those places
// on its canvas, where SDL would copy the whole window every time.
int show_places(SDL_Window* window, const SDL_Rect* places, int count);

}  // namespace window_present
