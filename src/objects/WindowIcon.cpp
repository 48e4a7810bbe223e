#include "objects/WindowIcon.h"

#include <cmath>

#include "base/Color.h"
#include "gfx/Draw.h"
#include "objects/Alien.h"

namespace {

// The layout, in the 64-pixel icon's pixels. The top-row alien is drawn at twice its
// size in play, moved so its body and legs (columns 10 to 32, rows 5 to 30 of its
// own picture) sit in the middle of the tile.
constexpr int ALIEN_SCALE = 2;
constexpr int ALIEN_X = WINDOW_ICON_SIZE / 2 - 21 * ALIEN_SCALE;
constexpr int ALIEN_Y = WINDOW_ICON_SIZE / 2 - 18 * ALIEN_SCALE;
constexpr int TILE_RADIUS = 12;

}  // namespace

Surface make_window_icon(int size) {
    // An icon of another size is the 64-pixel layout scaled, drawn at its own size.
    const double factor = double(size) / WINDOW_ICON_SIZE;
    Surface icon(size, size);
    // The tile keeps the purple alien readable on light and dark panels alike; its
    // rounded corners stay transparent.
    draw::fill_rect(icon, {0, 0, size, size}, BLACK, int(std::lround(TILE_RADIUS * factor)));
    Alien::draw(icon, 0, 0, ALIEN_X * factor, ALIEN_Y * factor, ALIEN_SCALE * factor);
    return icon;
}
