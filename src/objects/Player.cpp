#include "objects/Player.h"

#include <cmath>

#include "base/constants.h"
#include "platform/Draw.h"

namespace {

constexpr Color HULL_SHADE{0, 150, 0};
constexpr Color SHIELD_RING{50, 255, 255};

}  // namespace

Player::Player(const HeldKeys& keys)
    : Sprite(Surface(WIDTH, HEIGHT),
             Rect{START_CENTERX - WIDTH / 2, BOTTOM - HEIGHT, WIDTH, HEIGHT}),
      keys_(keys) {
    update_appearance();
}

void Player::update() {
    // Each edge is tested before its move, so the cannon may end up to 3 pixels
    // outside the window; both arrows held cancel out inside it.
    if (keys_.left && rect.left() > 0) {
        rect.x -= speed;
    }
    if (keys_.right && rect.right() < SCREEN_WIDTH) {
        rect.x += speed;
    }
    if (multi_shot_timer > 0) {
        --multi_shot_timer;
    }
    pulse += 0.1;
    update_appearance();
}

void Player::update_appearance() {
    image.fill(TRANSPARENT);
    draw::fill_rect(image, {5, 15, 40, 15}, GREEN, 3);
    draw::fill_rect(image, {18, 5, 14, 10}, GREEN, 2);
    draw::fill_rect(image, {23, 0, 4, 8}, WHITE);
    draw::fill_rect(image, {0, 20, 8, 12}, HULL_SHADE, 2);
    draw::fill_rect(image, {42, 20, 8, 12}, HULL_SHADE, 2);
    if (is_shielded) {
        // The ring's alpha is stored in the image as drawn; it is blended only when the
        // cannon is drawn onto the screen.
        const auto alpha = static_cast<std::uint8_t>(120 + 60 * std::sin(pulse));
        draw::ellipse_outline(image, {0, 0, WIDTH, HEIGHT}, SHIELD_RING.with_alpha(alpha), 2);
    }
}
