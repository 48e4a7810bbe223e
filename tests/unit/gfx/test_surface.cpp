// The image type the game draws into: how new images start, how pixels read back,
// and how drawing one image onto another blends or replaces.

#include <gtest/gtest.h>

#include <cstdlib>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "gfx/Picture.h"
#include "gfx/Surface.h"

namespace {

bool near(Color a, Color b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

// An image SDL cannot make is an error naming its size and SDL's reason, never an
// empty image that would draw nothing and leave a sprite or the screen blank. A
// width whose row alone overflows SDL's pitch fails before any memory is asked for,
// so the sanitizer builds see no huge allocation either.
TEST(Surface, AnImageThatCannotBeMadeIsAnErrorNamingItsSize) {
    struct Case {
        int width;
        int height;
        Surface::Alpha alpha;
        const char* said;
    };
    const Case cases[] = {
        {1 << 30, 1, Surface::Alpha::PerPixel, "no 1073741824 x 1 image could be made: "},
        {1 << 30, 2, Surface::Alpha::Opaque, "no 1073741824 x 2 image could be made: "},
        {-1, 4, Surface::Alpha::PerPixel, "no -1 x 4 image could be made: "},
    };
    for (const Case& c : cases) {
        try {
            const Surface image(c.width, c.height, c.alpha);
            ADD_FAILURE() << c.said << "no error, an image of " << image.width() << " x "
                          << image.height();
        } catch (const SurfaceError& error) {
            const std::string said = error.what();
            EXPECT_EQ(said.rfind(c.said, 0), 0u) << said;
            EXPECT_GT(said.size(), std::string(c.said).size()) << "SDL's reason: " << said;
        }
    }
    // An image of no pixels is no failure: it is made, and draws nothing.
    EXPECT_EQ(Surface(0, 0).width(), 0);
}

TEST(Surface, NewImagesStartTransparentOrBlack) {
    Surface clear(7, 5);
    Surface opaque(7, 5, Surface::Alpha::Opaque);
    ASSERT_TRUE(clear);
    EXPECT_TRUE(clear.has_alpha());
    EXPECT_FALSE(opaque.has_alpha());
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            EXPECT_EQ(clear.pixel(x, y), (Color{0, 0, 0, 0})) << x << "," << y;
            EXPECT_EQ(opaque.pixel(x, y), (Color{0, 0, 0, 255})) << x << "," << y;
        }
    }
}

TEST(Surface, PixelsReadBackAsWrittenAndOutsideIsTransparent) {
    Surface s(4, 4);
    s.set_pixel(1, 2, Color{10, 20, 30, 40});
    s.set_pixel(-1, 0, RED);  // ignored
    s.set_pixel(4, 0, RED);   // ignored
    EXPECT_EQ(s.pixel(1, 2), (Color{10, 20, 30, 40}));
    EXPECT_EQ(s.pixel(-1, 0), TRANSPARENT);
    EXPECT_EQ(s.pixel(0, 4), TRANSPARENT);
    EXPECT_EQ(Surface().pixel(0, 0), TRANSPARENT);
}

TEST(Surface, OpaqueImageReplacesWhatLiesUnderIt) {
    Surface screen(10, 10, Surface::Alpha::Opaque);
    screen.fill(BLUE);
    Surface block(3, 3, Surface::Alpha::Opaque);
    block.fill(GREEN);
    screen.blit(block, 2, 2);
    EXPECT_EQ(screen.pixel(2, 2), GREEN);
    EXPECT_EQ(screen.pixel(4, 4), GREEN);
    EXPECT_EQ(screen.pixel(5, 5), BLUE);
    EXPECT_EQ(screen.pixel(1, 2), BLUE);
}

TEST(Surface, PerPixelImageBlendsByItsAlpha) {
    Surface screen(10, 10, Surface::Alpha::Opaque);
    screen.fill(Color{0, 0, 200});
    Surface glow(4, 1);
    glow.set_pixel(0, 0, Color{200, 0, 0, 255});
    glow.set_pixel(1, 0, Color{200, 0, 0, 128});
    // pixel 2 stays fully transparent
    glow.set_pixel(3, 0, Color{200, 0, 0, 0});
    screen.blit(glow, 0, 0);
    EXPECT_EQ(screen.pixel(0, 0), (Color{200, 0, 0}));
    EXPECT_TRUE(near(screen.pixel(1, 0), Color{100, 0, 100}, 2))
        << int(screen.pixel(1, 0).r) << "," << int(screen.pixel(1, 0).b);
    EXPECT_EQ(screen.pixel(2, 0), (Color{0, 0, 200}));
    EXPECT_EQ(screen.pixel(3, 0), (Color{0, 0, 200}));
}

TEST(Surface, BlitPartlyOffTheEdgeDrawsOnlyWhatOverlaps) {
    Surface screen(6, 6, Surface::Alpha::Opaque);
    Surface block(4, 4, Surface::Alpha::Opaque);
    block.fill(RED);
    screen.blit(block, -2, 4);
    screen.blit(block, 100, -100);
    EXPECT_EQ(screen.pixel(0, 4), RED);
    EXPECT_EQ(screen.pixel(1, 5), RED);
    EXPECT_EQ(screen.pixel(2, 4), (Color{0, 0, 0}));
    EXPECT_EQ(screen.pixel(0, 3), (Color{0, 0, 0}));
}

}  // namespace

namespace {

// The game's blend, one channel at a time: a sprite's channel s of alpha a over the
// screen's d gives s * a / 256 + d * (255 - a) / 256, each part cut down, with alpha 0
// leaving the screen and alpha 255 the sprite's colour exactly. This is the picture
// the golden replays record. It is not whatever the SDL underneath would draw: SDL 2's
// blitter blends the same way, SDL 3's (under sdl2-compat) rounds differently.
int blended_channel(int s, int d, int a) {
    if (a == 0) {
        return d;
    }
    if (a == 255) {
        return s;
    }
    return s * a / 256 + d * (255 - a) / 256;
}

// The sprite blit onto the screen packs two channels in a word for speed; it must
// give that blend for every alpha, over a spread of backgrounds, and touch nothing
// beside the sprite.
TEST(SurfaceBlit, SpriteOverScreenGivesTheGamesBlendForEveryAlpha) {
    const std::array<Color, 4> colours{Color{255, 0, 128}, Color{0, 255, 7}, Color{13, 200, 255},
                                       Color{240, 240, 240}};
    Surface sprite(256, 4);
    for (int a = 0; a < 256; ++a) {
        for (int row = 0; row < 4; ++row) {
            Color c = colours[row];
            c.a = static_cast<std::uint8_t>(a);
            sprite.set_pixel(a, row, c);
        }
    }
    const std::array<Color, 3> backgrounds{Color{5, 5, 15}, Color{255, 255, 255},
                                           Color{90, 30, 200}};
    for (const Color background : backgrounds) {
        Surface screen(260, 6, Surface::Alpha::Opaque);
        screen.fill(background);
        screen.blit(sprite, 2, 1);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 260; ++x) {
                const bool on_sprite = x >= 2 && x < 258 && y >= 1 && y < 5;
                Color expected = background;
                if (on_sprite) {
                    const Color s = colours[y - 1];
                    const int a = x - 2;
                    expected =
                        Color{static_cast<std::uint8_t>(blended_channel(s.r, background.r, a)),
                              static_cast<std::uint8_t>(blended_channel(s.g, background.g, a)),
                              static_cast<std::uint8_t>(blended_channel(s.b, background.b, a))};
                }
                ASSERT_EQ(screen.pixel(x, y), expected) << x << "," << y;
            }
        }
    }
}

// A few of those worked by hand, so that the rule above is pinned as well as the code.
TEST(SurfaceBlit, SpriteOverScreenHandWorkedValues) {
    struct Case {
        Color sprite, screen, expected;
    };
    const std::array<Case, 6> cases{{
        // 255 * 128 / 256 = 127, 5 * 127 / 256 = 2; 128 * 128 / 256 = 64, 15 * 127 / 256 = 7
        {Color{255, 0, 128, 128}, Color{5, 5, 15}, Color{129, 2, 71}},
        // a barely visible pixel still dims the screen: 5 * 254 / 256 = 4, 15 * 254 / 256 = 14
        {Color{240, 240, 240, 1}, Color{5, 5, 15}, Color{4, 4, 14}},
        // half of near-white over white: 120 + 255 * 127 / 256 = 120 + 126
        {Color{240, 240, 240, 128}, Color{255, 255, 255}, Color{246, 246, 246}},
        // 2600 / 256 = 10, 4950 / 256 = 19; 40000 / 256 = 156, 1650 / 256 = 6;
        // 51000 / 256 = 199, 11000 / 256 = 42
        {Color{13, 200, 255, 200}, Color{90, 30, 200}, Color{29, 162, 241}},
        {Color{13, 200, 255, 0}, Color{90, 30, 200}, Color{90, 30, 200}},
        {Color{13, 200, 255, 255}, Color{90, 30, 200}, Color{13, 200, 255}},
    }};
    for (const Case& c : cases) {
        Surface sprite(1, 1);
        sprite.set_pixel(0, 0, c.sprite);
        Surface screen(1, 1, Surface::Alpha::Opaque);
        screen.fill(c.screen);
        screen.blit(sprite, 0, 0);
        EXPECT_EQ(screen.pixel(0, 0), c.expected) << "alpha " << int(c.sprite.a);
    }
}

TEST(SurfaceBlit, SpriteHangingOffTheScreenIsClipped) {
    Surface sprite(10, 10);
    sprite.fill(Color{255, 0, 0, 255});
    Surface screen(20, 20, Surface::Alpha::Opaque);
    screen.blit(sprite, -5, 15);
    EXPECT_EQ(screen.pixel(0, 19), (Color{255, 0, 0, 255}));
    EXPECT_EQ(screen.pixel(5, 19), (Color{0, 0, 0, 255}));
    EXPECT_EQ(screen.pixel(0, 14), (Color{0, 0, 0, 255}));
    screen.blit(sprite, 100, 100);  // wholly outside
    screen.blit(sprite, -100, -100);
}

}  // namespace

namespace {

TEST(SurfaceBlit, OpaqueImageOverScreenCopiesItsPixels) {
    Surface block(8, 8, Surface::Alpha::Opaque);
    block.fill(Color{50, 255, 50});
    Surface screen(20, 20, Surface::Alpha::Opaque);
    screen.fill(Color{5, 5, 15});
    screen.blit(block, 16, -4);  // clipped on two sides
    EXPECT_EQ(screen.pixel(16, 0), (Color{50, 255, 50, 255}));
    EXPECT_EQ(screen.pixel(19, 3), (Color{50, 255, 50, 255}));
    EXPECT_EQ(screen.pixel(15, 0), (Color{5, 5, 15, 255}));
    EXPECT_EQ(screen.pixel(16, 4), (Color{5, 5, 15, 255}));
}

}  // namespace

namespace {

TEST(SurfaceBounds, ContentBoundsHoldEveryVisiblePixelAndTravelWithThePicture) {
    Surface image(10, 8);
    EXPECT_EQ(image.content_bounds(), (Rect{0, 0, 10, 8}));  // not sealed: all of it
    image.set_pixel(2, 3, Color{1, 2, 3, 1});                // barely visible still counts
    image.set_pixel(6, 5, Color{255, 255, 255, 255});
    const Picture picture = Picture::seal(std::move(image));
    EXPECT_EQ(picture.content_bounds(), (Rect{2, 3, 5, 3}));
    EXPECT_NE(picture.sealed_id(), 0u);
    const Picture share = picture;
    EXPECT_EQ(share.content_bounds(), (Rect{2, 3, 5, 3}));
    EXPECT_EQ(share.sealed_id(), picture.sealed_id());

    Surface empty(4, 4);
    empty.seal_content_bounds();
    EXPECT_EQ(empty.content_bounds().w, 0);
}

// The bounds are read from the pixels' alpha bits directly; they must be exactly the
// box of the pixels that read back as not wholly transparent, whatever the picture.
TEST(SurfaceBounds, ContentBoundsAreTheBoxOfThePixelsThatReadVisible) {
    std::srand(7);
    for (int round = 0; round < 200; ++round) {
        const int w = 1 + std::rand() % 17;
        const int h = 1 + std::rand() % 13;
        Surface image(w, h, round % 5 == 0 ? Surface::Alpha::Opaque : Surface::Alpha::PerPixel);
        for (int dots = std::rand() % 4; dots > 0; --dots) {
            image.set_pixel(std::rand() % w, std::rand() % h,
                            Color{9, 9, 9, static_cast<std::uint8_t>(1 + std::rand() % 255)});
        }
        int left = w, top = h, right = 0, bottom = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (!image.has_alpha() || image.pixel(x, y).a != 0) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x + 1);
                    bottom = std::max(bottom, y + 1);
                }
            }
        }
        const Rect expected = left < right ? Rect{left, top, right - left, bottom - top} : Rect{};
        image.seal_content_bounds();
        EXPECT_EQ(image.content_bounds(), expected) << "round " << round << ", " << w << " x " << h;
    }
}

}  // namespace
