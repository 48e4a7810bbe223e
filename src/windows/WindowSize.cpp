#include "system/WindowSize.h"

#include <cmath>
#include <numeric>

#include "windows/DisplayScale.h"

namespace window_size {

// SDL's window sizes are the display's pixels here. SDL's own DPI scaling
// (SDL_HINT_WINDOWS_DPI_SCALING) would make them scaled units, but SDL 2.26 keeps
// the window's surface in those units and copies it unscaled: a quarter of the
// window at 200 %. So the window is opened larger by the display's scale and the
// scaler fills it. The size keeps the picture's shape exactly (800 × 600 in steps of
// 4 × 3), so that the scaler draws no bar beside it.
Pixels opening(int width, int height) {
    const int steps = std::gcd(width, height);
    if (steps <= 0) {
        return {width, height};
    }
    const double scale = window_scale(width, height);
    const int scaled_steps = int(std::floor(steps * scale + 1e-6));
    return {width / steps * scaled_steps, height / steps * scaled_steps};
}

}  // namespace window_size
