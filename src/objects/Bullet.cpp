#include "objects/Bullet.h"

#include <algorithm>
#include <utility>

#include "base/constants.h"
#include "gfx/Draw.h"
#include "objects/SpritePictures.h"

namespace {

constexpr int WIDTH = 12;
constexpr int HEIGHT = 24;
constexpr std::uint8_t GLOW_ALPHA = 100;

std::uint8_t brighten(std::uint8_t channel) {
    return static_cast<std::uint8_t>(std::min(255, channel + 50));
}

Surface draw_shot(Color color, double angle) {
    Surface image(WIDTH, HEIGHT);
    const Color glow{brighten(color.r), brighten(color.g), brighten(color.b), GLOW_ALPHA};
    draw::fill_rect(image, {2, 0, 8, 24}, glow, 4);
    draw::fill_rect(image, {4, 4, 4, 16}, color.with_alpha(255), 2);
    if (angle != 0) {
        // Turned the other way from the drift, so the tip leans toward where it goes.
        image = draw::rotate(image, -angle);
    }
    return image;
}

}  // namespace

Picture Bullet::make_picture(Color color, double angle) {
    return Picture::seal(draw_shot(color, angle));
}

Bullet::Bullet(const SpritePictures& pictures, int x, int y, double speed, Color color,
               double angle)
    : Sprite(pictures.shot(color, angle), Rect{}), speed_y(speed), speed_x(0.15 * angle) {
    rect.w = image.width();
    rect.h = image.height();
    rect.set_centerx(x);
    rect.set_bottom(y);
}

void Bullet::update() {
    rect.move(0, speed_y);
    rect.move(speed_x, 0);
    // Only the top-left corner is tested: a player shot goes as its top passes the
    // top of the window, an alien shot only once it has slid out at the bottom.
    if (!(0 <= rect.x && rect.x <= SCREEN_WIDTH && 0 <= rect.y && rect.y <= SCREEN_HEIGHT)) {
        kill();
    }
}
