#include "view/WindowIcon.h"

#include <cmath>

#include "base/Color.h"
#include "platform/Draw.h"

namespace {

// The layout, in the 64-pixel icon's pixels. The alien is drawn at twice its size in
// play, moved so its body and legs (columns 10 to 32, rows 5 to 30 of its own
// picture) sit in the middle of the tile.
constexpr int SCALE = 2;
constexpr int OFFSET_X = WINDOW_ICON_SIZE / 2 - 21 * SCALE;
constexpr int OFFSET_Y = WINDOW_ICON_SIZE / 2 - 18 * SCALE;
constexpr int TILE_RADIUS = 12;
constexpr int LEG_WIDTH = 3 * SCALE;

// Maps the 64-pixel layout onto an icon of another size; at 64 every value is kept
// exactly, so the window's icon is the one it always was.
class IconLayout {
public:
    explicit IconLayout(int size) : factor_(double(size) / WINDOW_ICON_SIZE) {}

    int length(int pixels) const { return int(std::lround(pixels * factor_)); }
    int x(int column) const { return length(OFFSET_X + column * SCALE); }
    int y(int row) const { return length(OFFSET_Y + row * SCALE); }
    draw::Point point(int column, int row) const {
        return {(OFFSET_X + column * SCALE) * factor_, (OFFSET_Y + row * SCALE) * factor_};
    }

private:
    double factor_;
};

}  // namespace

Surface make_window_icon(int size) {
    const IconLayout at(size);
    Surface icon(size, size);
    // The tile keeps the purple alien readable on light and dark panels alike; its
    // rounded corners stay transparent.
    draw::fill_rect(icon, {0, 0, size, size}, BLACK, at.length(TILE_RADIUS));

    draw::fill_rect(icon, {at.x(15), at.y(5), at.length(12 * SCALE), at.length(12 * SCALE)}, PURPLE,
                    at.length(4 * SCALE));
    draw::fill_circle(icon, at.x(19), at.y(10), at.length(2 * SCALE), BLACK);
    draw::fill_circle(icon, at.x(23), at.y(10), at.length(2 * SCALE), BLACK);
    draw::line(icon, at.point(17, 17), at.point(12, 28), PURPLE, at.length(LEG_WIDTH));
    draw::line(icon, at.point(25, 17), at.point(30, 28), PURPLE, at.length(LEG_WIDTH));
    return icon;
}
