// The window opens at the picture's own size: the desktop's units are the display's
// pixels, or the system scales the window itself (Wayland's scaled outputs give it
// more pixels, which the scaler fills).

#include "system/WindowSize.h"

window_size::Pixels window_size::opening(int width, int height) {
    return {width, height};
}
