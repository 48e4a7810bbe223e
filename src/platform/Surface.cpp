/*
 * Wraps an SDL_Surface in a handle whose deleter records ownership: created and adopted surfaces
 * are freed with it, borrowed ones are left to their owner. The handle can be empty, as after a
 * failed creation or conversion; sizes then read 0, pixel() gives TRANSPARENT and drawing does
 * nothing. Pixel access assumes 32 bits per pixel, which the constructor and adopt() provide and a
 * borrowed surface must already have.
 */
#include "platform/Surface.h"

#include <SDL.h>

namespace {

void free_surface(SDL_Surface* surface) {
    SDL_FreeSurface(surface);
}
void keep_surface(SDL_Surface*) {}

Uint32 map(const SDL_Surface* surface, Color color) {
    return SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a);
}

}  // namespace

Surface::Surface(int width, int height, Alpha alpha)
    : surface_(SDL_CreateRGBSurfaceWithFormat(
                   0, width, height, 32,
                   alpha == Alpha::PerPixel ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888),
               free_surface),
      alpha_(alpha) {
    if (!surface_) {
        return;
    }
    if (alpha == Alpha::PerPixel) {
        SDL_SetSurfaceBlendMode(surface_.get(), SDL_BLENDMODE_BLEND);
        fill(TRANSPARENT);
    } else {
        // With blending off, a blit from an opaque surface copies its pixels instead of mixing
        // them.
        SDL_SetSurfaceBlendMode(surface_.get(), SDL_BLENDMODE_NONE);
        fill(Color{0, 0, 0});
    }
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
    // The source is freed even when the conversion failed, so the caller must not touch it after
    // adopt().
    SDL_FreeSurface(surface);
    if (converted == nullptr) {
        return Surface();
    }
    SDL_SetSurfaceBlendMode(converted, SDL_BLENDMODE_BLEND);
    return Surface(Handle(converted, free_surface), Alpha::PerPixel);
}

int Surface::width() const {
    return surface_ ? surface_->w : 0;
}
int Surface::height() const {
    return surface_ ? surface_->h : 0;
}

void Surface::fill(Color color) {
    if (surface_) {
        SDL_FillRect(surface_.get(), nullptr, map(surface_.get(), color));
    }
}

Color Surface::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
        return TRANSPARENT;
    }
    // The pitch counts bytes, padding included, so the row is found in bytes before x indexes
    // whole pixels.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    Color color;
    SDL_GetRGBA(value, surface_->format, &color.r, &color.g, &color.b, &color.a);
    return color;
}

void Surface::set_pixel(int x, int y, Color color) {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
        return;
    }
    auto* row = static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch;
    reinterpret_cast<Uint32*>(row)[x] = map(surface_.get(), color);
}

void Surface::blit(const Surface& src, int x, int y) {
    if (!surface_ || !src.surface_) {
        return;
    }
    // SDL clips to the destination, so at x = -3 the first three source columns are dropped.
    SDL_Rect where{x, y, src.width(), src.height()};
    SDL_BlitSurface(src.surface_.get(), nullptr, surface_.get(), &where);
}
