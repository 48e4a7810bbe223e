// No window manager keeps a fullscreen state beside SDL's own (Windows' fullscreen is
// a borderless window over the display; a page's is the browser's).

#include "system/WindowManagerState.h"

std::optional<bool> window_manager_state::fullscreen(SDL_Window* /*window*/) {
    return std::nullopt;
}

bool window_manager_state::ask_fullscreen(SDL_Window* /*window*/, bool /*on*/) {
    return false;
}
