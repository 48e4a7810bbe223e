// Nothing is kept of the window beside SDL.

#include "system/WindowLife.h"

void window_life::opened(SDL_Window* /*window*/) {}

void window_life::closing(SDL_Window* /*window*/) {}
