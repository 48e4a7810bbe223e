// The window icon: a square image with per-pixel alpha that the desktop can show
// on any panel, so its corners must stay see-through and its alien must show. The
// build draws it at the icon theme's sizes too, each at its own size.

#include <gtest/gtest.h>

#include <cmath>

#include "FrameHash.h"
#include "objects/Alien.h"
#include "objects/WindowIcon.h"

namespace {

// Where a point of the 64-pixel icon lands on an icon of `size`.
int at(int size, int pixel64) {
    return int(std::lround(pixel64 * size / double(WINDOW_ICON_SIZE)));
}

class WindowIconAtSize : public testing::TestWithParam<int> {};

TEST_P(WindowIconAtSize, IsASquareImageWithPerPixelAlpha) {
    const int size = GetParam();
    const Surface icon = make_window_icon(size);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon.width(), size);
    EXPECT_EQ(icon.height(), size);
    EXPECT_TRUE(icon.has_alpha());
}

TEST_P(WindowIconAtSize, CornersAreTransparentAndTheTileIsOpaque) {
    const int size = GetParam();
    const Surface icon = make_window_icon(size);
    const int last = size - 1;
    for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
        EXPECT_EQ(icon.pixel(x, y).a, 0) << x << "," << y;
    }
    // The middle of each edge is on the tile, not in a rounded-off corner.
    const int mid = size / 2;
    for (auto [x, y] : {std::pair{mid, 0}, {0, mid}, {last, mid}, {mid, last}}) {
        EXPECT_EQ(icon.pixel(x, y).a, 255) << x << "," << y;
    }
}

TEST_P(WindowIconAtSize, ShowsAPurpleAlienWithDarkEyes) {
    const int size = GetParam();
    const Surface icon = make_window_icon(size);
    int purple = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            purple += icon.pixel(x, y) == PURPLE;
        }
    }
    // A large share of the tile is alien, not a stray pixel or two.
    EXPECT_GT(purple, size * size / 8);
    // Body below the eyes is purple; the eye centres are not.
    EXPECT_EQ(icon.pixel(at(size, 32), at(size, 24)), PURPLE);
    EXPECT_EQ(icon.pixel(at(size, 28), at(size, 16)), BLACK);
    EXPECT_EQ(icon.pixel(at(size, 36), at(size, 16)), BLACK);
}

INSTANTIATE_TEST_SUITE_P(ThemeSizes, WindowIconAtSize, testing::Values(48, 64, 128, 256),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "px";
                         });

// A large icon is drawn at its own size: its shapes have smooth edges a pixel wide,
// where the 64-pixel icon enlarged would have steps two or four pixels wide.
TEST(WindowIcon, ALargeIconIsNotTheSmallOneEnlarged) {
    const Surface small = make_window_icon();
    const Surface large = make_window_icon(4 * WINDOW_ICON_SIZE);
    int differing = 0;
    for (int y = 0; y < large.height(); ++y) {
        for (int x = 0; x < large.width(); ++x) {
            differing += !(large.pixel(x, y) == small.pixel(x / 4, y / 4));
        }
    }
    EXPECT_GT(differing, 0);
}

// The window's icon, pixel for pixel, as it has always been (recorded from the icon
// drawn before it was made of the formation's own alien drawing).
TEST(WindowIcon, TheWindowsIconIsTheOneItAlwaysWas) {
    EXPECT_EQ(frame_hash(make_window_icon()), 0xf048f621753e7cedULL);
}

// At half the window's size the icon's alien is drawn at its size in play, moved
// (-5, -2): every pixel of the formation's top-row alien is there as it is in play.
TEST(WindowIcon, ItsAlienIsTheFormationsTopRowAlien) {
    const Surface icon = make_window_icon(WINDOW_ICON_SIZE / 2);
    const Picture alien = Alien::make_picture(0, 0);
    int compared = 0;
    for (int y = 0; y < alien.height(); ++y) {
        for (int x = 0; x < alien.width(); ++x) {
            const int ix = x - 5;
            const int iy = y - 2;
            if (alien.pixel(x, y).a == 0 || ix < 0 || iy < 0 || ix >= icon.width() ||
                iy >= icon.height()) {
                continue;
            }
            ++compared;
            EXPECT_EQ(icon.pixel(ix, iy), alien.pixel(x, y)) << x << "," << y;
        }
    }
    EXPECT_GT(compared, 100);
}

}  // namespace
