// The page sizes the window: it works out the box the picture fits in (the view
// less the touch controls), in the display's own pixels, and hands that size to
// kryndal_fit_window. SDL's own high-density handling stays off (video::start), so a
// window pixel is a canvas pixel is a device pixel, and the game's window scaler (the
// desktop's) fits the picture into it: crisp blocks at whole multiples, bilinear
// otherwise.

#include "system/WindowLife.h"

#include <SDL.h>
#include <emscripten.h>

namespace {

// The game's one window, while it is open: the page resizes it.
SDL_Window* page_window = nullptr;

}  // namespace

namespace window_life {

void opened(SDL_Window* window) {
    page_window = window;
}

void closing(SDL_Window* window) {
    if (page_window == window) {
        page_window = nullptr;
    }
}

}  // namespace window_life

// Called by the page whenever the box the picture fits in may have changed (a
// resize, a zoom, another screen, the touch controls shown or hidden): the window,
// and with it the canvas, becomes that many device pixels. SDL reports the new size
// as it does a window resized on the desktop, and the window takes up a surface of
// that size. SDL's own handler of the browser's resize sets the canvas's size again
// even when it stays, which clears the canvas: the window is told it was exposed, so
// the next frame shows it whole.
extern "C" EMSCRIPTEN_KEEPALIVE void kryndal_fit_window(int width, int height) {
    if (page_window == nullptr || width < 1 || height < 1) {
        return;
    }
    int now_width = 0;
    int now_height = 0;
    SDL_GetWindowSize(page_window, &now_width, &now_height);
    if (now_width != width || now_height != height) {
        SDL_SetWindowSize(page_window, width, height);
    }
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.windowID = SDL_GetWindowID(page_window);
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&exposed);
}
