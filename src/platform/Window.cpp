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
        X11Watch::forget(window);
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
    // The watch sees window events as SDL queues them, whoever polls the queue.
    SDL_AddEventWatch(&Window::watch, this);
}

Window::~Window() {
    SDL_DelEventWatch(&Window::watch, this);
}

int Window::watch(void* self, SDL_Event* event) {
    auto* window = static_cast<Window*>(self);
    if (event->type != SDL_WINDOWEVENT ||
        event->window.windowID != SDL_GetWindowID(window->window_.get())) {
        return 0;
    }
    switch (event->window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            // What the window showed may be gone: the display keeps no copy of it.
            window->needs_whole_ = true;
            break;
        default:
            break;
    }
    return 0;
}

void Window::present(std::span<const Rect> changed) {
    if (needs_whole_.exchange(false)) {
        present_whole();
    } else if (!changed.empty()) {
        rects_.clear();
        long pixels = 0;
        for (const Rect& rect : changed) {
            rects_.push_back(SDL_Rect{rect.x, rect.y, rect.w, rect.h});
            pixels += static_cast<long>(rect.w) * rect.h;
        }
        SDL_UpdateWindowSurfaceRects(window_.get(), rects_.data(), static_cast<int>(rects_.size()));
        presented_ = {false, static_cast<int>(rects_.size()), pixels};
    } else {
        presented_ = {};
    }
    refresh_surface();
}

void Window::present_whole() {
    needs_whole_ = false;
    SDL_UpdateWindowSurface(window_.get());
    presented_ = {true, 1, static_cast<long>(surface_.width()) * surface_.height()};
}

void Window::refresh_surface() {
    // The window's surface can be replaced when the window is resized or moved to
    // another screen; fetch it again so the next frame draws on the live one, and
    // show that one whole.
    if (SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
        surface != nullptr && surface != surface_.sdl()) {
        surface_ = Surface::borrow(surface);
        needs_whole_ = true;
    }
}

void Window::set_icon(const Surface& icon) {
    if (icon) {
        SDL_SetWindowIcon(window_.get(), icon.sdl());
    }
}
