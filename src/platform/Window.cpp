#include "platform/Window.h"

#include <SDL.h>

Window::Window(std::string_view caption, int width, int height)
    : handle_(caption, width, height),
      picture_(handle_.sdl(), width, height),
      presenter_(handle_.sdl()),
      visibility_(handle_.sdl()),
      fullscreen_(handle_.sdl(), handle_.opened_width(), handle_.opened_height()),
      keys_(fullscreen_) {
    // The watch sees window events as SDL queues them, whoever polls the queue.
    SDL_AddEventWatch(&Window::watch, this);
}

Window::~Window() {
    SDL_DelEventWatch(&Window::watch, this);
}

int Window::watch(void* self, SDL_Event* event) {
    auto* window = static_cast<Window*>(self);
    if (event->type != SDL_WINDOWEVENT ||
        event->window.windowID != SDL_GetWindowID(window->handle_.sdl())) {
        return 0;
    }
    switch (event->window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            // Seen again: nothing was drawn while it was away.
            window->visibility_.shown_by_event();
            window->start_over();
            break;
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            // SDL makes the window's surface anew, often where the old one was.
            window->start_over();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // What the window showed may be gone: the display keeps no copy of it.
            window->presenter_.lost_display();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            window->visibility_.hidden_by_event();
            break;
        default:
            break;
    }
    return 0;
}

void Window::start_over() {
    picture_.retake_surface();
    presenter_.lost_display();
}

bool Window::hidden() {
    const WindowVisibility::Look look = visibility_.look();
    if (look.seen_again) {
        // Nothing was drawn while it was away.
        start_over();
    }
    return look.hidden;
}

std::optional<FrameTarget> Window::begin_frame() {
    std::optional<FrameTarget> target = picture_.begin_frame();
    if (target && target->fresh) {
        // Pixels the display never had: it gets the whole window.
        presenter_.lost_display();
    }
    return target;
}

void Window::present(std::span<const Rect> changed) {
    // Whether the window is seen was settled when the frame began (hidden()).
    if (visibility_.hidden_as_last_looked()) {
        presenter_.skip();
        return;
    }
    if (!presenter_.present(picture_, changed)) {
        // The display did not get this frame: the surface is taken up afresh too.
        picture_.retake_surface();
    }
}

void Window::set_icon(const Surface& icon) {
    if (icon) {
        SDL_SetWindowIcon(handle_.sdl(), Surface::for_sdl_reading(icon.sdl()));
    }
}
