#include "WholeStretch.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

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

// What a window pixel of a smooth stretch reads along one line: the picture pixel
// before its sample point, the one after, and the weight of the one after, in 128ths.
struct Tap {
    int before;
    int after;
    int weight;
};

// SDL's linear scale of `from` picture pixels to `to` window pixels (the arithmetic
// of its SSE2 and NEON paths): the step is the sizes' ratio in 16.16 truncated,
// window pixel i samples at (i + ½)·step − ½ with the half step rounded, and past
// either edge the edge pixel stands alone.
std::vector<Tap> linear_taps(int from, int to) {
    const std::int64_t step = (std::int64_t{from} << 16) / to;
    const std::int64_t start = ((step * 0x8000 + 0x8000) >> 16) - 0x8000;
    std::vector<Tap> taps(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        const std::int64_t at = start + step * i;
        Tap& tap = taps[static_cast<std::size_t>(i)];
        if (at < 0) {
            tap = {0, 0, 0};
        } else if ((at >> 16) > from - 2) {
            tap = {from - 1, from - 1, 0};
        } else {
            const int before = static_cast<int>(at >> 16);
            tap = {before, before + 1, static_cast<int>((at >> 9) & 127)};
        }
    }
    return taps;
}

// Each byte of the window pixel: the two rows blended first, then the two columns,
// in whole numbers, and the sum truncated once.
std::uint32_t blend(std::uint32_t top_left, std::uint32_t top_right, std::uint32_t bottom_left,
                    std::uint32_t bottom_right, int across, int down) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const auto byte = [shift](std::uint32_t pixel) {
            return static_cast<int>((pixel >> shift) & 0xff);
        };
        const int left = byte(top_left) * (128 - down) + byte(bottom_left) * down;
        const int right = byte(top_right) * (128 - down) + byte(bottom_right) * down;
        out |= static_cast<std::uint32_t>((left * (128 - across) + right * across) >> 14) << shift;
    }
    return out;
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
    const SDL_Surface* from = picture.sdl();
    if (from->format->format != made->format->format) {
        converted.reset(
            SDL_ConvertSurfaceFormat(Surface::for_sdl_reading(from), made->format->format, 0));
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
    const std::vector<Tap> columns = linear_taps(static_cast<int>(pw), static_cast<int>(w));
    const std::vector<Tap> rows = linear_taps(static_cast<int>(ph), static_cast<int>(h));
    for (int y = 0; y < h; ++y) {
        const Tap& row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < w; ++x) {
            const Tap& column = columns[static_cast<std::size_t>(x)];
            put_pixel(made, x0 + x, y0 + y,
                      blend(pixel_at(from, column.before, row.before),
                            pixel_at(from, column.after, row.before),
                            pixel_at(from, column.before, row.after),
                            pixel_at(from, column.after, row.after), column.weight, row.weight));
        }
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
