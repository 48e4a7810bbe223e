#include "objects/PowerUp.h"

#include <array>
#include <cmath>
#include <numbers>

#include "base/constants.h"
#include "gfx/Draw.h"
#include "objects/SpritePictures.h"

namespace {

// The letter's pixels go into the picture as they were rendered, colour and
// coverage as alpha: blending them in would darken the anti-aliased edge by its
// coverage here and again when the picture is drawn onto the screen. Where the
// letter covers nothing, the hexagon shows through.
void copy_letter(Surface& image, const Surface& letter, int left, int top) {
    for (int y = 0; y < letter.height(); ++y) {
        for (int x = 0; x < letter.width(); ++x) {
            const Color pixel = letter.pixel(x, y);
            if (pixel.a > 0) {
                image.set_pixel(left + x, top + y, pixel);
            }
        }
    }
}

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
    copy_letter(image, letter_font.render(shield ? "S" : "M", color), 9, 6);
    return image;
}

}  // namespace

Picture PowerUp::make_picture(PowerUpKind kind, const Font& letter_font) {
    return Picture::seal(draw_powerup(kind, letter_font));
}

PowerUp::PowerUp(const SpritePictures& pictures, int x, int y, PowerUpKind kind)
    : Sprite(pictures.powerup(kind), Rect{0, 0, SIZE, SIZE}), kind(kind) {
    rect.set_center(x, y);
}

void PowerUp::update() {
    rect.y += speed;
    if (rect.top() > SCREEN_HEIGHT) {
        kill();
    }
}
