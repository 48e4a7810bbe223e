#include "platform/WindowScaler.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace {

void free_surface(SDL_Surface* surface) {
    SDL_FreeSurface(surface);
}

SDL_Rect sdl_rect(const Rect& r) {
    return SDL_Rect{r.x, r.y, r.w, r.h};
}

// Copies a place of one surface to another of the same format, pixels as they
// are; SDL's blitter is asked only when the formats differ.
void copy_place(SDL_Surface* from, const Rect& source, SDL_Surface* to, int x, int y) {
    if (from->format->format != to->format->format) {
        SDL_Rect s = sdl_rect(source);
        SDL_Rect d{x, y, source.w, source.h};
        SDL_BlitSurface(from, &s, to, &d);
        return;
    }
    const int size = from->format->BytesPerPixel;
    const auto bytes = static_cast<std::size_t>(source.w) * size;
    for (int row = 0; row < source.h; ++row) {
        const auto* src = static_cast<const Uint8*>(from->pixels) +
                          static_cast<std::ptrdiff_t>(source.y + row) * from->pitch +
                          source.x * size;
        auto* dst = static_cast<Uint8*>(to->pixels) +
                    static_cast<std::ptrdiff_t>(y + row) * to->pitch + x * size;
        std::memcpy(dst, src, bytes);
    }
}

}  // namespace

Surface WindowScaler::whole_window(const Surface& picture, int width, int height) {
    Surface window(std::max(width, 0), std::max(height, 0), Surface::Alpha::Opaque);
    if (!picture || !window) {
        return window;
    }
    // The tiles are scaled between surfaces of one format: the window's.
    SDL_Surface* same_format = picture.sdl_to_read();
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> converted(nullptr, free_surface);
    if (picture.sdl()->format->format != window.sdl()->format->format) {
        converted.reset(
            SDL_ConvertSurfaceFormat(picture.sdl_to_read(), window.sdl()->format->format, 0));
        if (!converted) {
            return window;
        }
        same_format = converted.get();
    }
    const Surface source = Surface::borrow(same_format);
    WindowScaler scaler(picture.width(), picture.height(), width, height);
    scaler.scale_whole(source, window);
    return window;
}

WindowScaler::WindowScaler(int picture_width, int picture_height, int window_width,
                           int window_height)
    : picture_width_(std::max(picture_width, 1)),
      picture_height_(std::max(picture_height, 1)),
      window_width_(std::max(window_width, 0)),
      window_height_(std::max(window_height, 0)),
      scratch_(nullptr, free_surface) {
    // The larger fit that still holds the whole picture, cut to whole pixels.
    const long wide = static_cast<long>(window_width_) * picture_height_;
    const long tall = static_cast<long>(window_height_) * picture_width_;
    int w = window_width_;
    int h = window_height_;
    if (wide > tall) {
        w = static_cast<int>(tall / picture_height_);
    } else {
        h = static_cast<int>(wide / picture_width_);
    }
    target_ =
        w > 0 && h > 0 ? Rect{(window_width_ - w) / 2, (window_height_ - h) / 2, w, h} : Rect{};
    crisp_ = w > 0 && w % picture_width_ == 0 && h % picture_height_ == 0 &&
             w / picture_width_ == h / picture_height_;
    columns_ = (picture_width_ + TILE - 1) / TILE;
    rows_ = (picture_height_ + TILE - 1) / TILE;
    marked_.assign(static_cast<std::size_t>(columns_ * rows_), 0);
}

WindowScaler::~WindowScaler() = default;
WindowScaler::WindowScaler(WindowScaler&&) noexcept = default;
WindowScaler& WindowScaler::operator=(WindowScaler&&) noexcept = default;

int WindowScaler::map_x(int picture_x) const {
    return target_.x + static_cast<int>(static_cast<long>(picture_x) * target_.w / picture_width_);
}

int WindowScaler::map_y(int picture_y) const {
    return target_.y + static_cast<int>(static_cast<long>(picture_y) * target_.h / picture_height_);
}

Rect WindowScaler::clipped_to_picture(const Rect& r) const {
    const int x0 = std::max(r.x, 0);
    const int y0 = std::max(r.y, 0);
    const int x1 = std::min(r.right(), picture_width_);
    const int y1 = std::min(r.bottom(), picture_height_);
    return x0 < x1 && y0 < y1 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

Rect WindowScaler::tile_source(int column, int row) const {
    const int x = column * TILE;
    const int y = row * TILE;
    return {x, y, std::min(TILE, picture_width_ - x), std::min(TILE, picture_height_ - y)};
}

Rect WindowScaler::window_place(const Rect& source) const {
    const int x = map_x(source.x);
    const int y = map_y(source.y);
    return {x, y, map_x(source.right()) - x, map_y(source.bottom()) - y};
}

void WindowScaler::scale_whole(const Surface& picture, Surface& window) {
    SDL_Surface* to = window.sdl();
    if (to == nullptr || to->w != window_width_ || to->h != window_height_) {
        return;
    }
    const Uint32 black = SDL_MapRGB(to->format, 0, 0, 0);
    if (target_.w == 0) {
        SDL_FillRect(to, nullptr, black);
        return;
    }
    const Rect& t = target_;
    const SDL_Rect bars[] = {
        {0, 0, window_width_, t.y},
        {0, t.bottom(), window_width_, window_height_ - t.bottom()},
        {0, t.y, t.x, t.h},
        {t.right(), t.y, window_width_ - t.right(), t.h},
    };
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) {
            SDL_FillRect(to, &bar, black);
        }
    }
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            scale_tile(picture, window, column, row);
        }
    }
}

void WindowScaler::scale_changed(const Surface& picture, Surface& window,
                                 std::span<const Rect> changed, std::vector<Rect>& presented) {
    presented.clear();
    const SDL_Surface* to = window.sdl();
    if (target_.w == 0 || to == nullptr || to->w != window_width_ || to->h != window_height_) {
        return;
    }
    if (crisp_) {
        // Each pixel its own block: any place scales on its own exactly.
        for (const Rect& place : changed) {
            const Rect source = clipped_to_picture(place);
            if (source.w > 0 && source.h > 0) {
                SDL_Rect s = sdl_rect(source);
                SDL_Rect d = sdl_rect(window_place(source));
                SDL_SoftStretch(picture.sdl_to_read(), &s, window.sdl(), &d);
                presented.push_back(window_place(source));
            }
        }
        return;
    }
    // A smooth tile reads one pixel past its edges, so a change reaches the tiles
    // within one pixel of it.
    for (const Rect& place : changed) {
        if (place.w <= 0 || place.h <= 0) {
            continue;
        }
        const Rect reach = clipped_to_picture({place.x - 1, place.y - 1, place.w + 2, place.h + 2});
        if (reach.w <= 0 || reach.h <= 0) {
            continue;
        }
        for (int row = reach.y / TILE; row <= (reach.bottom() - 1) / TILE; ++row) {
            for (int column = reach.x / TILE; column <= (reach.right() - 1) / TILE; ++column) {
                marked_[static_cast<std::size_t>(row * columns_ + column)] = 1;
            }
        }
    }
    // A run reaching down to this row's runs with the same columns (a star or a shot
    // crossing between two rows of tiles) is presented as one with it.
    open_.clear();
    for (int row = 0; row < rows_; ++row) {
        next_open_.clear();
        int column = 0;
        while (column < columns_) {
            auto mark = [&](int c) -> std::uint8_t& {
                return marked_[static_cast<std::size_t>(row * columns_ + c)];
            };
            if (mark(column) == 0) {
                ++column;
                continue;
            }
            const int first = column;
            for (; column < columns_ && mark(column) != 0; ++column) {
                scale_tile(picture, window, column, row);
                mark(column) = 0;
            }
            const Rect from = tile_source(first, row);
            const Rect last = tile_source(column - 1, row);
            const Rect run = window_place({from.x, from.y, last.right() - from.x, from.h});
            if (run.w <= 0 || run.h <= 0) {
                continue;
            }
            const auto above = std::find_if(open_.begin(), open_.end(), [&](std::size_t k) {
                const Rect& r = presented[k];
                return r.x == run.x && r.w == run.w && r.bottom() == run.y;
            });
            if (above != open_.end()) {
                presented[*above].h += run.h;
                next_open_.push_back(*above);
            } else {
                next_open_.push_back(presented.size());
                presented.push_back(run);
            }
        }
        open_.swap(next_open_);
    }
}

void WindowScaler::scale_tile(const Surface& picture, Surface& window, int column, int row) {
    const Rect source = tile_source(column, row);
    const Rect place = window_place(source);
    if (place.w <= 0 || place.h <= 0) {
        return;  // a window so small that this tile falls between two window pixels
    }
    SDL_Surface* from = picture.sdl_to_read();
    SDL_Surface* to = window.sdl();
    if (crisp_) {
        // Whole blocks: SDL's nearest scaler repeats each pixel exactly.
        SDL_Rect s = sdl_rect(source);
        SDL_Rect d = sdl_rect(place);
        SDL_SoftStretch(from, &s, to, &d);
        return;
    }
    // The tile and the pixel around it are scaled together, and the tile's own place
    // is kept: the filter blends across the tile's edges as it does inside it.
    const int x0 = std::max(source.x - 1, 0);
    const int y0 = std::max(source.y - 1, 0);
    const Rect wide_source{x0, y0, std::min(source.right() + 1, picture_width_) - x0,
                           std::min(source.bottom() + 1, picture_height_) - y0};
    const Rect wide = window_place(wide_source);
    SDL_Surface* scratch = scratch_for(from, wide.w, wide.h);
    if (scratch == nullptr) {
        return;
    }
    SDL_Rect s = sdl_rect(wide_source);
    SDL_Rect d{0, 0, wide.w, wide.h};
    if (SDL_SoftStretchLinear(from, &s, scratch, &d) != 0) {
        // Not a format the linear scaler takes: the nearest one takes any.
        SDL_SoftStretch(from, &s, scratch, &d);
    }
    copy_place(scratch, {place.x - wide.x, place.y - wide.y, place.w, place.h}, to, place.x,
               place.y);
}

SDL_Surface* WindowScaler::scratch_for(const SDL_Surface* picture, int width, int height) {
    SDL_Surface* scratch = scratch_.get();
    if (scratch == nullptr || scratch->w < width || scratch->h < height ||
        scratch->format->format != picture->format->format) {
        const int w = std::max(width, scratch != nullptr ? scratch->w : 0);
        const int h = std::max(height, scratch != nullptr ? scratch->h : 0);
        scratch_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, picture->format->format));
        if (scratch_) {
            SDL_SetSurfaceBlendMode(scratch_.get(), SDL_BLENDMODE_NONE);
        }
    }
    return scratch_.get();
}
