#include "gfx/Surface.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The images made or adopted and not yet freed: each owning handle counts itself in
// when it is made and out in its deleter.
std::atomic<long> images_alive_now{0};

void free_surface(SDL_Surface* surface) {
    --images_alive_now;
    SDL_FreeSurface(surface);
}
void keep_surface(SDL_Surface*) {}

[[noreturn]] void refuse_image(int width, int height) {
    throw SurfaceError("no " + std::to_string(width) + " x " + std::to_string(height) +
                       " image could be made: " + SDL_GetError());
}

Uint32 map(const SDL_Surface* surface, Color color) {
    return SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a);
}

// One source pixel over one screen pixel. Each channel is s * a / 256 +
// d * (255 - a) / 256, both cut down: the game's own blend, the picture its replays
// record (SDL 2's blitter blends the same way, SDL 3's rounds otherwise); red and
// blue are worked side by side in one word, since the sum can never carry into a
// neighbour.
inline Uint32 blend_pixel(Uint32 s, Uint32 d) {
    const Uint32 alpha = s >> 24;
    if (alpha == 0) {
        return d;
    }
    if (alpha == SDL_ALPHA_OPAQUE) {
        return (s & 0x00ffffff) | (d & 0xff000000);
    }
    const Uint32 keep = 255 - alpha;
    const Uint32 red_blue =
        ((((s & 0xff00ff) * alpha) >> 8) & 0xff00ff) + ((((d & 0xff00ff) * keep) >> 8) & 0xff00ff);
    const Uint32 green =
        ((((s & 0xff00) * alpha) >> 8) & 0xff00) + ((((d & 0xff00) * keep) >> 8) & 0xff00);
    return red_blue | green | (d & 0xff000000);
}

// A row of a sprite over a row of the screen. The game draws no anti-aliased shapes,
// so sprites are mostly runs of fully transparent or fully opaque pixels: four at a
// time are skipped or copied in one test, and only mixed groups go pixel by pixel.
void blend_row(const Uint32* from, Uint32* to, int count) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const Uint32 any = from[i] | from[i + 1] | from[i + 2] | from[i + 3];
        const Uint32 all = from[i] & from[i + 1] & from[i + 2] & from[i + 3];
        if ((any >> 24) == 0) {
            continue;
        }
        if ((all >> 24) == SDL_ALPHA_OPAQUE) {
            // The screen's top byte is padding, so opaque pixels are copied whole and
            // the screen is not read for them.
            std::copy(from + i, from + i + 4, to + i);
            continue;
        }
        for (int k = i; k < i + 4; ++k) {
            to[k] = blend_pixel(from[k], to[k]);
        }
    }
    for (; i < count; ++i) {
        to[i] = blend_pixel(from[i], to[i]);
    }
}

// Draws an image onto the screen without going through SDL's general blitter,
// whose set-up per call costs more than copying a bunker block: an ARGB image is
// blended over an opaque 32-bit target, an opaque one replaces what lies under it.
// Returns false, drawing nothing, for any other pair of formats, which SDL handles.
bool blit_onto_opaque(const SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    if (dst->format->format != SDL_PIXELFORMAT_RGB888 || SDL_MUSTLOCK(src) || SDL_MUSTLOCK(dst)) {
        return false;
    }
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(Surface::for_sdl_reading(src), &mode);
    const bool blend =
        src->format->format == SDL_PIXELFORMAT_ARGB8888 && mode == SDL_BLENDMODE_BLEND;
    const bool copy = src->format->format == SDL_PIXELFORMAT_RGB888 && mode == SDL_BLENDMODE_NONE;
    if (!blend && !copy) {
        return false;
    }
    const SDL_Rect& clip = dst->clip_rect;
    const int x0 = std::max(x, clip.x);
    const int y0 = std::max(y, clip.y);
    const int x1 = std::min(x + src->w, clip.x + clip.w);
    const int y1 = std::min(y + src->h, clip.y + clip.h);
    for (int row = y0; row < y1; ++row) {
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                           (row - y) * src->pitch) +
                           (x0 - x);
        auto* to =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + row * dst->pitch) + x0;
        if (blend) {
            blend_row(from, to, x1 - x0);
        } else {
            std::copy(from, from + std::max(0, x1 - x0), to);
        }
    }
    return true;
}

}  // namespace

Surface::Surface(int width, int height, Alpha alpha)
    : surface_(SDL_CreateRGBSurfaceWithFormat(
                   0, width, height, 32,
                   alpha == Alpha::PerPixel ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888),
               free_surface),
      alpha_(alpha) {
    if (!surface_) {
        refuse_image(width, height);
    }
    ++images_alive_now;
    // A new image starts blank; making it is not drawing, so the watch is not told.
    const Color blank = alpha == Alpha::PerPixel ? TRANSPARENT : Color{0, 0, 0};
    SDL_SetSurfaceBlendMode(surface_.get(),
                            alpha == Alpha::PerPixel ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_FillRect(surface_.get(), nullptr, map(surface_.get(), blank));
}

Surface Surface::borrow(SDL_Surface* surface) {
    return Surface(Handle(surface, keep_surface),
                   surface && surface->format->Amask != 0 ? Alpha::PerPixel : Alpha::Opaque);
}

Surface Surface::adopt(SDL_Surface* surface) {
    if (surface == nullptr) {
        return Surface();
    }
    // Bring everything to the one 32-bit layout the primitives write.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    const int width = surface->w;
    const int height = surface->h;
    SDL_FreeSurface(surface);
    if (converted == nullptr) {
        refuse_image(width, height);
    }
    SDL_SetSurfaceBlendMode(converted, SDL_BLENDMODE_BLEND);
    ++images_alive_now;
    return Surface(Handle(converted, free_surface), Alpha::PerPixel);
}

long Surface::images_alive() {
    return images_alive_now;
}

void Surface::seal_content_bounds() {
    // Every pixel of an opaque picture is seen; of one with alpha, those not wholly
    // transparent, read straight from the pixels' alpha bits.
    const Uint32 alpha_mask = has_alpha() && surface_ ? surface_->format->Amask : 0;
    int left = width();
    int top = height();
    int right = 0;
    int bottom = 0;
    if (alpha_mask == 0) {
        left = top = 0;
        right = width();
        bottom = height();
    }
    for (int y = 0; alpha_mask != 0 && y < height(); ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
        for (int x = 0; x < width(); ++x) {
            if ((row[x] & alpha_mask) != 0) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    content_bounds_ =
        left < right && top < bottom ? Rect{left, top, right - left, bottom - top} : Rect{};
    // Pictures are made on the main thread only; the count never wraps in practice.
    static std::uint64_t last_sealed_id = 0;
    sealed_id_ = ++last_sealed_id;
}

void Surface::refuse_drawing() const {
    std::fprintf(stderr, "kryndal: drawing on a sealed %d x %d picture, which is final\n", width(),
                 height());
    std::abort();
}

Rect Surface::content_bounds() const {
    return content_bounds_.value_or(Rect{0, 0, width(), height()});
}

int Surface::width() const {
    return surface_ ? surface_->w : 0;
}
int Surface::height() const {
    return surface_ ? surface_->h : 0;
}

void Surface::fill(Color color) {
    note_drawing();
    if (surface_) {
        SDL_FillRect(surface_.get(), nullptr, map(surface_.get(), color));
    }
}

Color Surface::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
        return TRANSPARENT;
    }
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    Color color;
    SDL_GetRGBA(value, surface_->format, &color.r, &color.g, &color.b, &color.a);
    return color;
}

void Surface::set_pixel(int x, int y, Color color) {
    note_drawing();
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
        return;
    }
    auto* row = static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch;
    reinterpret_cast<Uint32*>(row)[x] = map(surface_.get(), color);
}

void Surface::set_clip(const Rect& area) {
    if (surface_) {
        const SDL_Rect clip{area.x, area.y, area.w, area.h};
        SDL_SetClipRect(surface_.get(), &clip);
    }
}

void Surface::clear_clip() {
    if (surface_) {
        SDL_SetClipRect(surface_.get(), nullptr);
    }
}

void Surface::blit(const Surface& src, int x, int y) {
    note_drawing();
    if (!surface_ || !src.surface_) {
        return;
    }
    if (blit_onto_opaque(src.surface_.get(), surface_.get(), x, y)) {
        return;
    }
    SDL_Rect where{x, y, src.width(), src.height()};
    SDL_BlitSurface(src.surface_.get(), nullptr, surface_.get(), &where);
}
