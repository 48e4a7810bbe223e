#include "platform/WindowHandle.h"

#include <SDL.h>

#include <string>

#include "system/PlatformError.h"
#include "system/WindowLife.h"
#include "system/WindowSize.h"

namespace {

void destroy_window(SDL_Window* window) {
    window_life::closing(window);
    SDL_DestroyWindow(window);
}

}  // namespace

WindowHandle::WindowHandle(std::string_view caption, int picture_width, int picture_height)
    : window_(nullptr, destroy_window),
      opened_width_(picture_width),
      opened_height_(picture_height) {
    // At the picture's size, or larger by the desktop's scale for its display.
    const window_size::Pixels opening = window_size::opening(picture_width, picture_height);
    window_.reset(SDL_CreateWindow(
        std::string(caption).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opening.width,
        opening.height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
        throw PlatformError(std::string("the window could not be opened: ") + SDL_GetError());
    }
    opened_width_ = opening.width;
    opened_height_ = opening.height;
    window_life::opened(window_.get());
}
