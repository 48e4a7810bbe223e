// SDL reports all that becomes of the window: a window closed from outside is a quit
// event, a minimised one a window event, and nothing else hides it.

#include "platform/system/WindowWatch.h"

namespace window_watch {

bool gone() {
    return false;
}

std::optional<bool> viewable(SDL_Window* /*window*/) {
    return std::nullopt;
}

}  // namespace window_watch
