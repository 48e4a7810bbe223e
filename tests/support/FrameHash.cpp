#include "FrameHash.h"

#include <SDL.h>

#include "gfx/Surface.h"

namespace {

constexpr std::uint64_t FNV_OFFSET = 14695981039346656037ULL;
constexpr std::uint64_t FNV_PRIME = 1099511628211ULL;

}  // namespace

std::uint64_t frame_hash(const Surface& surface) {
    std::uint64_t hash = FNV_OFFSET;
    const SDL_Surface* sdl = surface.sdl();
    if (sdl == nullptr) {
        return hash;
    }
    // Only the visible bytes of each row count: the padding up to the pitch is not
    // part of the picture.
    const bool locked = SDL_MUSTLOCK(sdl) && SDL_LockSurface(Surface::for_sdl_reading(sdl)) == 0;
    const auto* pixels = static_cast<const std::uint8_t*>(sdl->pixels);
    const int row_bytes = sdl->w * sdl->format->BytesPerPixel;
    for (int y = 0; y < sdl->h; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * sdl->pitch;
        for (int i = 0; i < row_bytes; ++i) {
            hash = (hash ^ row[i]) * FNV_PRIME;
        }
    }
    if (locked) {
        SDL_UnlockSurface(Surface::for_sdl_reading(sdl));
    }
    return hash;
}
