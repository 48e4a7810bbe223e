#include "view/WindowIcon.h"

#include "base/Color.h"
#include "platform/Draw.h"

namespace {

// The alien is drawn at twice its size in play, moved so its body and legs (columns
// 10 to 32, rows 5 to 30 of its own picture) sit in the middle of the tile.
constexpr int SCALE = 2;
constexpr int OFFSET_X = WINDOW_ICON_SIZE / 2 - 21 * SCALE;
constexpr int OFFSET_Y = WINDOW_ICON_SIZE / 2 - 18 * SCALE;
constexpr int TILE_RADIUS = 12;
constexpr int LEG_WIDTH = 3 * SCALE;

constexpr int sx(int x) {
    return OFFSET_X + x * SCALE;
}
constexpr int sy(int y) {
    return OFFSET_Y + y * SCALE;
}
constexpr draw::Point point(int x, int y) {
    return {double(sx(x)), double(sy(y))};
}

}  // namespace

Surface make_window_icon() {
    Surface icon(WINDOW_ICON_SIZE, WINDOW_ICON_SIZE);
    // The tile keeps the purple alien readable on light and dark panels alike; its
    // rounded corners stay transparent.
    draw::fill_rect(icon, {0, 0, WINDOW_ICON_SIZE, WINDOW_ICON_SIZE}, BLACK, TILE_RADIUS);

    draw::fill_rect(icon, {sx(15), sy(5), 12 * SCALE, 12 * SCALE}, PURPLE, 4 * SCALE);
    draw::fill_circle(icon, sx(19), sy(10), 2 * SCALE, BLACK);
    draw::fill_circle(icon, sx(23), sy(10), 2 * SCALE, BLACK);
    draw::line(icon, point(17, 17), point(12, 28), PURPLE, LEG_WIDTH);
    draw::line(icon, point(25, 17), point(30, 28), PURPLE, LEG_WIDTH);
    return icon;
}
