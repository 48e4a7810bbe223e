#include "platform/Window.h"

#include <SDL.h>

#include <string>

#include "platform/PlatformError.h"
#include "platform/X11Watch.h"

namespace {

// Over a broken X connection SDL would wait forever for the window to unmap; the
// window went with the connection anyway.
void destroy_window(SDL_Window* window) {
    if (X11Watch::fate() != X11Watch::Fate::ConnectionLost) {
        SDL_DestroyWindow(window);
    }
}

}  // namespace

Window::Window(std::string_view caption, int width, int height)
    : window_(SDL_CreateWindow(std::string(caption).c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN),
              destroy_window) {
    if (!window_) {
        throw PlatformError(std::string("the window could not be opened: ") + SDL_GetError());
    }
    X11Watch::watch(window_.get());
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (surface == nullptr) {
        const std::string error = SDL_GetError();
        throw PlatformError("the window has no drawing surface: " +
                            (error.empty() ? std::string("SDL gave no reason") : error));
    }
    surface_ = Surface::borrow(surface);
}

void Window::present() {
    // The window's surface can be replaced when the window is exposed or moved to
    // another screen; fetch it again so the next frame draws on the live one.
    SDL_UpdateWindowSurface(window_.get());
    if (SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
        surface != nullptr && surface != surface_.sdl()) {
        surface_ = Surface::borrow(surface);
    }
}

void Window::set_icon(const Surface& icon) {
    if (icon) {
        SDL_SetWindowIcon(window_.get(), icon.sdl());
    }
}
