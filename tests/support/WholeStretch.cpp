#include "WholeStretch.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

std::uint32_t pixel_at(const SDL_Surface* surface, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(surface->pixels) +
        static_cast<std::ptrdiff_t>(y) * surface->pitch)[x];
}

void put_pixel(SDL_Surface* surface, int x, int y, std::uint32_t value) {
    reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                     static_cast<std::ptrdiff_t>(y) * surface->pitch)[x] = value;
}

}  // namespace

Surface whole_stretch(const Surface& picture, int width, int height) {
    Surface window(std::max(width, 0), std::max(height, 0), Surface::Alpha::Opaque);
    SDL_Surface* made = window.sdl();
    if (made == nullptr || !picture || width <= 0 || height <= 0) {
        return window;
    }
    // The window's layout, 32-bit RGB; a picture in another is brought to it first.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> converted(nullptr, SDL_FreeSurface);
    SDL_Surface* from = picture.sdl_to_read();
    if (from->format->format != made->format->format) {
        converted.reset(SDL_ConvertSurfaceFormat(from, made->format->format, 0));
        from = converted.get();
        if (from == nullptr) {
            return window;
        }
    }
    // The largest place of the picture's aspect the window holds, in whole pixels,
    // centred.
    const long pw = picture.width();
    const long ph = picture.height();
    long w = 0;
    long h = 0;
    if (width * ph <= height * pw) {  // the width is what limits it
        w = width;
        h = width * ph / pw;
    } else {
        w = height * pw / ph;
        h = height;
    }
    if (w <= 0 || h <= 0) {
        return window;
    }
    const int x0 = static_cast<int>((width - w) / 2);
    const int y0 = static_cast<int>((height - h) / 2);
    const long k = w / pw;
    if (w == k * pw && h == k * ph) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                put_pixel(made, x0 + x, y0 + y,
                          pixel_at(from, static_cast<int>(x / k), static_cast<int>(y / k)));
            }
        }
        return window;
    }
    SDL_Rect place{x0, y0, static_cast<int>(w), static_cast<int>(h)};
    if (SDL_SoftStretchLinear(from, nullptr, made, &place) != 0) {
        std::fprintf(stderr, "whole_stretch: SDL_SoftStretchLinear failed: %s\n", SDL_GetError());
    }
    return window;
}

std::string window_difference(const SDL_Surface* shown, const Surface& expected) {
    const SDL_Surface* want = expected.sdl();
    if (shown == nullptr || want == nullptr || shown->w != want->w || shown->h != want->h) {
        return "the window is not the size expected";
    }
    long count = 0;
    char first[96] = "";
    for (int y = 0; y < shown->h; ++y) {
        for (int x = 0; x < shown->w; ++x) {
            const std::uint32_t have = pixel_at(shown, x, y) & 0x00ffffff;
            const std::uint32_t wanted = pixel_at(want, x, y) & 0x00ffffff;
            if (have != wanted && count++ == 0) {
                std::snprintf(first, sizeof first, "first at %d,%d: #%06x, not #%06x", x, y,
                              static_cast<unsigned>(have), static_cast<unsigned>(wanted));
            }
        }
    }
    return count == 0 ? std::string()
                      : std::to_string(count) + " of " + std::to_string(long{shown->w} * shown->h) +
                            " window pixels differ, " + first;
}
