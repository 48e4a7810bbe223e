// On X11 the window is watched from the moment SDL made it: the X server's errors
// about it (X11Watch) and whether anybody can see it (X11Visibility). Both do
// nothing for a window on another video driver.

#include "system/WindowLife.h"

#include "linux/x11/X11Visibility.h"
#include "linux/x11/X11Watch.h"

namespace window_life {

void opened(SDL_Window* window) {
    X11Watch::watch(window);
    X11Visibility::watch(window);
}

void closing(SDL_Window* window) {
    X11Visibility::forget(window);
    X11Watch::forget(window);
}

}  // namespace window_life
