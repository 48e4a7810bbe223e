#include "platform/WindowPicture.h"

#include <SDL.h>

#include <string>

#include "system/PlatformError.h"

namespace {

void free_surface(SDL_Surface* surface) {
    SDL_FreeSurface(surface);
}

}  // namespace

WindowPicture::WindowPicture(SDL_Window* window, int width, int height)
    : window_(window), width_(width), height_(height), own_picture_(nullptr, free_surface) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        const std::string error = SDL_GetError();
        throw PlatformError("the window has no drawing surface: " +
                            (error.empty() ? std::string("SDL gave no reason") : error));
    }
    take_up(surface);
}

std::optional<FrameTarget> WindowPicture::begin_frame() {
    if (!take_up_surface()) {
        return std::nullopt;
    }
    const bool fresh = generation_ != generation_handed_;
    generation_handed_ = generation_;
    return FrameTarget{picture_, fresh};
}

bool WindowPicture::take_up_surface() {
    SDL_Surface* live = SDL_GetWindowSurface(window_);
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

void WindowPicture::take_up(SDL_Surface* live) {
    window_surface_ = Surface::borrow(live);
    if (live->w == width_ && live->h == height_) {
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
        scaler_.emplace(width_, height_, live->w, live->h);
    }
    ++generation_;
}

void WindowPicture::use_own_picture(std::uint32_t format) {
    if (!own_picture_ || own_picture_->format->format != format) {
        own_picture_.reset(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, format));
        if (!own_picture_) {
            throw PlatformError(std::string("no picture could be made for the window: ") +
                                SDL_GetError());
        }
    }
    picture_ = Surface::borrow(own_picture_.get());
}

void WindowPicture::reach_whole() {
    if (scaler_) {
        scaler_->scale_whole(picture_, window_surface_);
    }
}

std::span<const Rect> WindowPicture::reach(std::span<const Rect> changed) {
    if (!scaler_) {
        return changed;
    }
    scaler_->scale_changed(picture_, window_surface_, changed, reached_);
    return reached_;
}
