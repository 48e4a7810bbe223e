// SDL reports all that becomes of the window: a window closed from outside is a quit
// event, a minimised one a window event, and nothing else hides it.

#include "system/WindowWatch.h"

bool window_watch::gone() {
    return false;
}

std::optional<bool> window_watch::viewable(SDL_Window* /*window*/) {
    return std::nullopt;
}
