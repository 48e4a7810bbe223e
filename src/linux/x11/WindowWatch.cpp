#include "system/WindowWatch.h"

#include "linux/x11/X11Visibility.h"
#include "linux/x11/X11Watch.h"
#include "system/PlatformError.h"

namespace window_watch {

bool gone() {
    switch (X11Watch::fate()) {
        case X11Watch::Fate::Fine:
            return false;
        case X11Watch::Fate::WindowGone:
            return true;
        case X11Watch::Fate::Failed:
            break;
    }
    throw PlatformError(X11Watch::what_happened());
}

std::optional<bool> viewable(SDL_Window* window) {
    return X11Visibility::seen(window);
}

}  // namespace window_watch
