// No window manager keeps a fullscreen state beside SDL's own (Windows' fullscreen is
// a borderless window over the display; a page's is the browser's).

#include "platform/system/WindowManagerState.h"

namespace window_manager_state {

std::optional<bool> fullscreen(SDL_Window* /*window*/) {
    return std::nullopt;
}

bool ask_fullscreen(SDL_Window* /*window*/, bool /*on*/) {
    return false;
}

}  // namespace window_manager_state
