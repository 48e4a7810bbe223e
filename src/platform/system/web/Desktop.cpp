// The system pieces of the game in a browser page. The page is the whole system:
// its standard streams are the browser's console, its one display is the canvas
// (SDL's Emscripten video driver, or the driver SDL_VIDEODRIVER names, as the
// headless tests ask for the dummy one), nothing can destroy the window from
// outside or take the keyboard without SDL hearing of it, and no sound library
// talks on standard error. The two faces come packed in the page's data file.

#include "platform/system/Desktop.h"

#include <SDL.h>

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

}  // namespace

namespace desktop {

void make_process_safe() {}

void start_video() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw PlatformError(std::string("video could not start: ") + SDL_GetError());
    }
}

void stop_video() {
    SDL_Quit();
}

void window_opened(SDL_Window*) {}

void window_closing(SDL_Window*) {}

bool window_gone() {
    return false;
}

void watch_keyboard() {}

void release_keys_if_keyboard_lost() {}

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
