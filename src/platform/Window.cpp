#include "platform/Window.h"

#include <SDL.h>

#include <string>

#include "platform/PlatformError.h"

Window::Window(std::string_view caption, int width, int height)
    : window_(SDL_CreateWindow(std::string(caption).c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN),
              SDL_DestroyWindow) {
    if (!window_) {
        throw PlatformError(std::string("the window could not be opened: ") + SDL_GetError());
    }
    // Video drivers without a native framebuffer fall back to SDL's own here.
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (surface == nullptr) {
        throw PlatformError(std::string("the window has no drawing surface: ") + SDL_GetError());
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
