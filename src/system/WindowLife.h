#pragma once
// The window's life told to the system, for what it keeps of the window beside SDL
// (a watch on it, the page that sizes it).

struct SDL_Window;

namespace window_life {

// Just after SDL made the window.
void opened(SDL_Window* window);
// Just before SDL destroys it.
void closing(SDL_Window* window);

}  // namespace window_life
