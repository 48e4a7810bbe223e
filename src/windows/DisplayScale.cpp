#include "windows/DisplayScale.h"

#include <SDL.h>
#include <windows.h>

#include <algorithm>

double window_scale(int width, int height) {
    // Windows' own unit: 96 pixels per inch is 100 %.
    constexpr float UNSCALED_DPI = 96.0f;
    float dpi = 0.0f;
    if (width <= 0 || height <= 0 || SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) != 0 ||
        dpi <= UNSCALED_DPI) {
        return 1.0;
    }
    double scale = dpi / UNSCALED_DPI;
    SDL_Rect work{};
    if (SDL_GetDisplayUsableBounds(0, &work) == 0) {
        // The frame SDL's resizable window gets around the picture, at the system's
        // scale, which is the first display's.
        RECT frame{0, 0, 0, 0};
        if (AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0) == 0) {
            frame = RECT{0, 0, 0, 0};
        }
        const int room_width = work.w - (frame.right - frame.left);
        const int room_height = work.h - (frame.bottom - frame.top);
        scale = (std::min)({scale, double(room_width) / width, double(room_height) / height});
    }
    return (std::max)(scale, 1.0);
}
