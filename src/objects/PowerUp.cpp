#include "objects/PowerUp.h"

#include <array>
#include <cmath>
#include <numbers>

#include "base/constants.h"
#include "platform/Draw.h"

namespace {

Surface draw_powerup(PowerUpKind kind, const Font& letter_font) {
    const bool shield = kind == PowerUpKind::Shield;
    const Color color = shield ? CYAN : YELLOW;
    Surface image(PowerUp::SIZE, PowerUp::SIZE);
    std::array<draw::Point, 6> hexagon;
    for (std::size_t i = 0; i < hexagon.size(); ++i) {
        const double angle = std::numbers::pi / 3.0 * static_cast<double>(i);
        hexagon[i] = {15 + 13 * std::cos(angle), 15 + 13 * std::sin(angle)};
    }
    draw::polygon_outline(image, hexagon, color, 2);
    image.blit(letter_font.render(shield ? "S" : "M", color), 9, 6);
    return image;
}

}  // namespace

PowerUp::PowerUp(int x, int y, PowerUpKind kind, const Font& letter_font)
    : Sprite(draw_powerup(kind, letter_font), Rect{0, 0, SIZE, SIZE}), kind(kind) {
    rect.set_center(x, y);
}

void PowerUp::update() {
    rect.y += speed;
    if (rect.top() > SCREEN_HEIGHT) {
        kill();
    }
}
