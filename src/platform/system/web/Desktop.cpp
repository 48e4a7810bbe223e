// The system pieces of the game in a browser page. The page is the whole system:
// its standard streams are the browser's console, its one display is the canvas
// (SDL's Emscripten video driver, or the driver SDL_VIDEODRIVER names, as the
// headless tests ask for the dummy one), nothing can destroy the window from
// outside or take the keyboard without SDL hearing of it, and no sound library
// talks on standard error. The two faces come packed in the page's data file.
//
// The page sizes the window: it works out the box the picture fits in (the view
// less the touch controls), in the display's own pixels, and hands that size to
// kryndal_fit_window. SDL's own high-density handling stays off, so a window pixel
// is a canvas pixel is a device pixel, and the game's window scaler (the desktop's)
// fits the picture into it: crisp blocks at whole multiples, bilinear otherwise.

#include "platform/system/Desktop.h"

#include <SDL.h>
#include <emscripten.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/system/PlatformError.h"

namespace {

// Debian's Liberation Mono Bold and Liberation Sans Bold, metric-compatible with
// the "Courier New" and "Arial" the game asks for, packed under /fonts.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> PACKED_FACES{{
    {"Courier New", "/fonts/LiberationMono-Bold.ttf"},
    {"Arial", "/fonts/LiberationSans-Bold.ttf"},
}};

// The game's one window, while it is open: the page resizes it.
SDL_Window* page_window = nullptr;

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

namespace desktop {

void make_process_safe() {}

void start_video() {
    // With it on, SDL makes the canvas the window's size times the display's pixel
    // ratio but keeps the window's surface at the window's size, so the picture
    // would fill only a corner of the canvas.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw PlatformError(std::string("video could not start: ") + SDL_GetError());
    }
}

void stop_video() {
    SDL_Quit();
}

void window_opened(SDL_Window* window) {
    page_window = window;
}

void window_closing(SDL_Window* window) {
    if (page_window == window) {
        page_window = nullptr;
    }
}

int show_window_places(SDL_Window* window, const SDL_Rect* places, int count) {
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

bool window_gone() {
    return false;
}

void watch_keyboard() {}

KeyboardChange keyboard_changes() {
    return {};
}

// The page has the keyboard whenever it has the focus; the browser sends it nothing
// otherwise.
bool keyboard_away() {
    return false;
}

// The canvas is the picture's size; the page's style sheet says how large it shows.
WindowSize opening_window_size(int width, int height) {
    return {width, height};
}

// No window manager: fullscreen is the page's, through SDL and the browser.
std::optional<bool> window_manager_fullscreen(SDL_Window*) {
    return std::nullopt;
}

bool ask_window_manager_fullscreen(SDL_Window*, bool) {
    return false;
}

// A hidden tab gets no frame callbacks at all, so there is nothing to tell.
std::optional<bool> window_viewable(SDL_Window*) {
    return std::nullopt;
}

void run_quietly(const std::function<void()>& step) {
    step();
}

void prepare_sound() {}

std::string bold_face_file(const std::string& family) {
    for (const auto& [name, file] : PACKED_FACES) {
        if (name == family) {
            return std::string(file);
        }
    }
    return {};
}

std::string missing_face(const std::string& family) {
    return "the family \"" + family + "\": no face for it is packed with the page";
}

}  // namespace desktop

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
