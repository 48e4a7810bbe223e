#include "platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/system/PlatformError.h"
#include "platform/system/WindowLife.h"
#include "platform/system/WindowManagerState.h"
#include "platform/system/WindowPresent.h"
#include "platform/system/WindowSize.h"
#include "platform/system/WindowWatch.h"

namespace {

void destroy_window(SDL_Window* window) {
    window_life::closing(window);
    SDL_DestroyWindow(window);
}

void free_surface(SDL_Surface* surface) {
    SDL_FreeSurface(surface);
}

}  // namespace

Window::Window(std::string_view caption, int width, int height)
    : window_(nullptr, destroy_window),
      picture_width_(width),
      picture_height_(height),
      windowed_width_(width),
      windowed_height_(height),
      own_picture_(nullptr, free_surface) {
    // At the picture's size, or larger by the desktop's scale for its display.
    const window_size::Pixels opening = window_size::opening(width, height);
    window_.reset(SDL_CreateWindow(
        std::string(caption).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opening.width,
        opening.height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
        throw PlatformError(std::string("the window could not be opened: ") + SDL_GetError());
    }
    windowed_width_ = opening.width;
    windowed_height_ = opening.height;
    window_life::opened(window_.get());
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (surface == nullptr) {
        const std::string error = SDL_GetError();
        throw PlatformError("the window has no drawing surface: " +
                            (error.empty() ? std::string("SDL gave no reason") : error));
    }
    take_up(surface);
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
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            // Seen again: nothing was drawn while it was away.
            window->hidden_ = false;
            window->surface_may_change_ = true;
            window->needs_whole_ = true;
            break;
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            // SDL makes the window's surface anew, often where the old one was.
            window->surface_may_change_ = true;
            window->needs_whole_ = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // What the window showed may be gone: the display keeps no copy of it.
            window->needs_whole_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            window->hidden_ = true;
            break;
        default:
            break;
    }
    return 0;
}

bool Window::hidden() {
    // Minimised or hidden as SDL knows it.
    if (hidden_ ||
        (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0) {
        return true;
    }
    // A window manager hides a workspace by unmapping the frame our window lies in,
    // which SDL never hears of; the system keeps that from the display's events.
    const bool unviewable = !window_watch::viewable(window_.get()).value_or(true);
    if (unviewable_ && !unviewable) {
        // Seen again: nothing was drawn while it was away.
        surface_may_change_ = true;
        needs_whole_ = true;
    }
    unviewable_ = unviewable;
    return unviewable;
}

bool Window::hidden_as_last_asked() const {
    return hidden_ || unviewable_ ||
           (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

std::optional<FrameTarget> Window::begin_frame() {
    if (!take_up_surface()) {
        return std::nullopt;
    }
    const bool fresh = generation_ != generation_handed_;
    generation_handed_ = generation_;
    return FrameTarget{picture_, fresh};
}

bool Window::take_up_surface() {
    SDL_Surface* live = SDL_GetWindowSurface(window_.get());
    if (live == nullptr) {
        // None to be had now; perhaps at the next frame. The old one may be gone, so
        // the picture must not be it.
        window_surface_ = Surface();
        use_own_picture(own_picture_ ? own_picture_->format->format
                                     : static_cast<std::uint32_t>(SDL_PIXELFORMAT_RGB888));
        scaler_.reset();
        ++generation_;
        surface_may_change_ = true;
        return false;
    }
    // A new address is surely a new surface, but the same address says nothing.
    if (surface_may_change_.exchange(false) || live != window_surface_.sdl() ||
        live->w != window_surface_.width() || live->h != window_surface_.height()) {
        take_up(live);
    }
    return true;
}

void Window::take_up(SDL_Surface* live) {
    window_surface_ = Surface::borrow(live);
    if (live->w == picture_width_ && live->h == picture_height_) {
        // The picture is drawn on the window itself, with nothing between.
        picture_ = Surface::borrow(live);
        scaler_.reset();
    } else {
        if (!WindowScaler::scales_format(live->format->format)) {
            throw PlatformError(std::string("the window's pixels (") +
                                SDL_GetPixelFormatName(live->format->format) +
                                ") are in a format the game cannot scale its picture into");
        }
        use_own_picture(live->format->format);
        scaler_.emplace(picture_width_, picture_height_, live->w, live->h);
    }
    ++generation_;
    needs_whole_ = true;
}

void Window::use_own_picture(std::uint32_t format) {
    if (!own_picture_ || own_picture_->format->format != format) {
        own_picture_.reset(
            SDL_CreateRGBSurfaceWithFormat(0, picture_width_, picture_height_, 32, format));
        if (!own_picture_) {
            throw PlatformError(std::string("no picture could be made for the window: ") +
                                SDL_GetError());
        }
    }
    picture_ = Surface::borrow(own_picture_.get());
}

void Window::present(std::span<const Rect> changed) {
    presented_ = {};
    // Whether the window is seen was settled when the frame began (hidden()).
    if (hidden_as_last_asked() || !window_surface_) {
        return;
    }
    if (needs_whole_.exchange(false)) {
        present_whole();
        return;
    }
    if (changed.empty()) {
        return;
    }
    if (scaler_) {
        scaler_->scale_changed(picture_, window_surface_, changed, places_);
        update(places_);
    } else {
        update(changed);
    }
}

void Window::present_whole() {
    if (scaler_) {
        scaler_->scale_whole(picture_, window_surface_);
    }
    note_present(window_present::show_places(window_.get(), nullptr, 0));
    presented_ = {true, 1, static_cast<long>(window_surface_.width()) * window_surface_.height()};
}

void Window::update(std::span<const Rect> places) {
    // Nothing outside the window's surface is ever handed to the display.
    const int width = window_surface_.width();
    const int height = window_surface_.height();
    rects_.clear();
    long pixels = 0;
    for (const Rect& place : places) {
        const int x0 = std::max(place.x, 0);
        const int y0 = std::max(place.y, 0);
        const int x1 = std::min(place.right(), width);
        const int y1 = std::min(place.bottom(), height);
        if (x0 < x1 && y0 < y1) {
            rects_.push_back(SDL_Rect{x0, y0, x1 - x0, y1 - y0});
            pixels += static_cast<long>(x1 - x0) * (y1 - y0);
        }
    }
    if (!rects_.empty()) {
        note_present(window_present::show_places(window_.get(), rects_.data(),
                                                 static_cast<int>(rects_.size())));
    }
    presented_ = {false, static_cast<int>(rects_.size()), pixels};
}

void Window::note_present(int result) {
    if (result == 0) {
        return;
    }
    // The display did not get this frame's changes: the next present hands it the
    // whole window, on a surface taken up afresh.
    surface_may_change_ = true;
    needs_whole_ = true;
    if (!told_of_present_failure_) {
        std::fprintf(stderr, "kryndal: a frame could not be shown: %s\n", SDL_GetError());
        told_of_present_failure_ = true;
    }
}

bool Window::is_own_key(const SDL_KeyboardEvent& key) {
    const SDL_Keycode code = key.keysym.sym;
    const bool enter = code == SDLK_RETURN || code == SDLK_KP_ENTER;
    return code == SDLK_F11 || code == SDLK_ESCAPE || (enter && (key.keysym.mod & KMOD_ALT) != 0);
}

void Window::handle_own_key(const SDL_KeyboardEvent& key) {
    if (key.type != SDL_KEYDOWN || key.repeat != 0 || !is_own_key(key)) {
        return;  // a held key toggles once
    }
    if (key.keysym.sym == SDLK_ESCAPE) {
        leave_fullscreen();
    } else {
        toggle_fullscreen();
    }
}

bool Window::fullscreen() const {
    if ((SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0) {
        return true;
    }
    // The window manager's own word, when it keeps the fullscreen state, whoever
    // asked for it; else a window that covers its display is taken to be fullscreen.
    return window_manager_state::fullscreen(window_.get()).value_or(covers_its_display());
}

bool Window::covers_its_display() const {
    // Without a window manager that keeps the state, a window lying exactly over its
    // whole display is taken to be fullscreen.
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_.get()), &display) != 0) {
        return false;
    }
    SDL_Rect window{};
    SDL_GetWindowPosition(window_.get(), &window.x, &window.y);
    SDL_GetWindowSize(window_.get(), &window.w, &window.h);
    return SDL_RectEquals(&window, &display) == SDL_TRUE;
}

void Window::toggle_fullscreen() {
    if (fullscreen()) {
        leave_fullscreen();
        return;
    }
    // The window manager knows the head the window is on, and keeps the size and the
    // maximised state to give back; SDL's own fullscreen is for desktops without one.
    if (window_manager_state::ask_fullscreen(window_.get(), true)) {
        return;
    }
    SDL_GetWindowSize(window_.get(), &windowed_width_, &windowed_height_);
    set_sdl_fullscreen(SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::leave_fullscreen() {
    if (!fullscreen()) {
        return;
    }
    const bool sdl_made_it = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!sdl_made_it && window_manager_state::ask_fullscreen(window_.get(), false)) {
        return;  // the window manager gives back what the window had before
    }
    if (!sdl_made_it) {
        // Made fullscreen by a window manager that keeps no state SDL could take
        // back: SDL takes back only the fullscreen it knows of, so it is told of this
        // one first.
        set_sdl_fullscreen(SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    set_sdl_fullscreen(0);
    // Some window managers keep the fullscreen size on a window that left it.
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    if (width != windowed_width_ || height != windowed_height_) {
        SDL_SetWindowSize(window_.get(), windowed_width_, windowed_height_);
    }
}

void Window::set_sdl_fullscreen(std::uint32_t flags) {
    if (SDL_SetWindowFullscreen(window_.get(), flags) != 0 && !told_of_fullscreen_failure_) {
        // The window stays as it was; the game plays on in it.
        std::fprintf(stderr, "kryndal: the window could not %s fullscreen: %s\n",
                     flags != 0 ? "go" : "leave", SDL_GetError());
        told_of_fullscreen_failure_ = true;
    }
}

void Window::set_icon(const Surface& icon) {
    if (icon) {
        SDL_SetWindowIcon(window_.get(), Surface::for_sdl_reading(icon.sdl()));
    }
}
