// The window icon: a square image with per-pixel alpha that the desktop can show
// on any panel, so its corners must stay see-through and its alien must show.

#include <gtest/gtest.h>

#include "view/WindowIcon.h"

namespace {

TEST(WindowIcon, IsASquareImageWithPerPixelAlpha) {
    const Surface icon = make_window_icon();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon.width(), WINDOW_ICON_SIZE);
    EXPECT_EQ(icon.height(), WINDOW_ICON_SIZE);
    EXPECT_TRUE(icon.has_alpha());
}

TEST(WindowIcon, CornersAreTransparentAndTheTileIsOpaque) {
    const Surface icon = make_window_icon();
    const int last = WINDOW_ICON_SIZE - 1;
    for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
        EXPECT_EQ(icon.pixel(x, y).a, 0) << x << "," << y;
    }
    // The middle of each edge is on the tile, not in a rounded-off corner.
    const int mid = WINDOW_ICON_SIZE / 2;
    for (auto [x, y] : {std::pair{mid, 0}, {0, mid}, {last, mid}, {mid, last}}) {
        EXPECT_EQ(icon.pixel(x, y).a, 255) << x << "," << y;
    }
}

TEST(WindowIcon, ShowsAPurpleAlienWithDarkEyes) {
    const Surface icon = make_window_icon();
    int purple = 0;
    for (int y = 0; y < WINDOW_ICON_SIZE; ++y) {
        for (int x = 0; x < WINDOW_ICON_SIZE; ++x) {
            purple += icon.pixel(x, y) == PURPLE;
        }
    }
    // A large share of the tile is alien, not a stray pixel or two.
    EXPECT_GT(purple, WINDOW_ICON_SIZE * WINDOW_ICON_SIZE / 8);
    // Body below the eyes is purple; the eye centres are not.
    EXPECT_EQ(icon.pixel(WINDOW_ICON_SIZE / 2, 24), PURPLE);
    EXPECT_EQ(icon.pixel(28, 16), BLACK);
    EXPECT_EQ(icon.pixel(36, 16), BLACK);
}

}  // namespace
