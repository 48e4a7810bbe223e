// Nothing is kept of the window beside SDL.

#include "platform/system/WindowLife.h"

namespace window_life {

void opened(SDL_Window* /*window*/) {}

void closing(SDL_Window* /*window*/) {}

}  // namespace window_life
