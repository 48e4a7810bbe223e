// A browser page's canvas is its one display: the window's changed places are put
// on it over the window's own pixels, where SDL's Emscripten driver would copy the
// whole window every time.

#include "system/WindowPresent.h"

#include <SDL.h>
#include <emscripten.h>

#include <string_view>

namespace {

// Puts the given places of the window's surface on the page's canvas: an ImageData
// over the surface's own pixels in the program's memory (made anew when the surface
// or the memory moves), each place put with putImageData's dirty rectangle, so a
// frame costs what its changed places cost. The surface is SDL's BGR888, bytes R, G,
// B and an unused fourth, which the scaler and SDL's fills leave at 0; the canvas
// reads it as alpha, so each place's fourth bytes are made opaque first. `places`
// holds x, y, w, h for each place.
// clang-format off
EM_JS(void, put_canvas_places,
      (const void* pixels, int width, int height, const int* places, int count), {
    const canvas = Module['canvas'];
    let put = Module['kryndalPut'];
    if (!put || put.canvas != canvas || put.buffer != HEAPU8.buffer || put.pixels != pixels ||
        put.width != width || put.height != height) {
        put = Module['kryndalPut'] = {
            canvas: canvas,
            context: canvas.getContext('2d'),
            buffer: HEAPU8.buffer,
            pixels: pixels,
            width: width,
            height: height,
            image: new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4),
                                 width, height),
        };
    }
    if (canvas.width != width || canvas.height != height) {
        canvas.width = width;
        canvas.height = height;
    }
    const opaque = (x, y, w, h) => {
        for (let row = y; row < y + h; ++row) {
            const from = (pixels >> 2) + row * width + x;
            for (let i = from; i < from + w; ++i) HEAPU32[i] |= 0xff000000;
        }
    };
    if (places == 0) {
        opaque(0, 0, width, height);
        put.context.putImageData(put.image, 0, 0);
        return;
    }
    for (let i = 0; i < count; ++i) {
        const at = (places >> 2) + i * 4;
        opaque(HEAP32[at], HEAP32[at + 1], HEAP32[at + 2], HEAP32[at + 3]);
        put.context.putImageData(put.image, 0, 0, HEAP32[at], HEAP32[at + 1], HEAP32[at + 2],
                                 HEAP32[at + 3]);
    }
});
// clang-format on

}  // namespace

namespace window_present {

int show_places(SDL_Window* window, const SDL_Rect* places, int count) {
    // Only SDL's Emscripten driver shows the window on the page's canvas (the tests
    // built for node run on the dummy driver).
    const char* driver = SDL_GetCurrentVideoDriver();
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (driver == nullptr || std::string_view(driver) != "emscripten" || surface == nullptr ||
        surface->format->format != SDL_PIXELFORMAT_BGR888 || surface->pitch != surface->w * 4) {
        return places != nullptr ? SDL_UpdateWindowSurfaceRects(window, places, count)
                                 : SDL_UpdateWindowSurface(window);
    }
    static_assert(sizeof(SDL_Rect) == 4 * sizeof(int));
    put_canvas_places(surface->pixels, surface->w, surface->h, reinterpret_cast<const int*>(places),
                      count);
    return 0;
}

}  // namespace window_present
