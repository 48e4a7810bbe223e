// The window tests' oracle, whole_stretch, worked out in plain integers: where SDL's
// linear scaler runs its SSE2 or NEON path (a desktop, Windows) it gives exactly
// what one SDL_SoftStretchLinear of the whole picture gives, so the oracle is SDL's
// scale on the systems whose SDL scales alike, and the same arithmetic on the one
// whose SDL does not (the browser's plain C path rounds each pass apart).

#include <gtest/gtest.h>

#include <SDL.h>

#include "WholeStretch.h"
#include "base/Random.h"

namespace {

Surface noise(std::uint64_t seed, int width, int height) {
    Surface picture(width, height, Surface::Alpha::Opaque);
    Random random(seed);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.set_pixel(x, y,
                              Color{static_cast<std::uint8_t>(random.integer(0, 255)),
                                    static_cast<std::uint8_t>(random.integer(0, 255)),
                                    static_cast<std::uint8_t>(random.integer(0, 255))});
        }
    }
    return picture;
}

struct StretchCase {
    int picture_width;
    int picture_height;
    int window_width;
    int window_height;
};

// Larger and smaller, odd and even steps, a place of one column's fraction, and
// pictures of two and three pixels, where every window pixel is an edge's.
constexpr StretchCase CASES[] = {
    {800, 600, 1920, 1080}, {800, 600, 1000, 700}, {800, 600, 640, 480}, {800, 600, 333, 250},
    {800, 600, 1601, 1201}, {2, 2, 37, 37},        {3, 2, 500, 334},     {13, 7, 12, 9},
};

TEST(WholeStretch, IsSdlsLinearScaleWhereSdlScalesWithSimd) {
    if (!SDL_HasSSE2() && !SDL_HasNEON()) {
        GTEST_SKIP() << "SDL scales without SSE2 or NEON here";
    }
    for (const StretchCase& c : CASES) {
        const Surface picture = noise(7, c.picture_width, c.picture_height);
        const Surface expected = whole_stretch(picture, c.window_width, c.window_height);
        // The place whole_stretch fits the picture into, found from its black bars.
        Surface sdl(c.window_width, c.window_height, Surface::Alpha::Opaque);
        sdl.fill(Color{0, 0, 0});
        const long wide = long{c.window_width} * c.picture_height;
        const long tall = long{c.window_height} * c.picture_width;
        const int w = wide > tall ? static_cast<int>(tall / c.picture_height) : c.window_width;
        const int h = wide > tall ? c.window_height : static_cast<int>(wide / c.picture_width);
        SDL_Rect place{(c.window_width - w) / 2, (c.window_height - h) / 2, w, h};
        ASSERT_EQ(SDL_SoftStretchLinear(Surface::for_sdl_reading(picture.sdl()), nullptr, sdl.sdl(),
                                        &place),
                  0)
            << SDL_GetError();
        EXPECT_EQ(window_difference(sdl.sdl(), expected), "")
            << c.picture_width << "x" << c.picture_height << " into " << c.window_width << "x"
            << c.window_height;
    }
}

}  // namespace
