#include "objects/Player.h"

#include <cmath>

#include "base/constants.h"
#include "gfx/Draw.h"
#include "objects/SpritePictures.h"

namespace {

constexpr Color HULL_SHADE{0, 150, 0};
constexpr Color SHIELD_RING{50, 255, 255};

void draw_hull(Surface& image) {
    image.fill(TRANSPARENT);
    draw::fill_rect(image, {5, 15, 40, 15}, GREEN, 3);
    draw::fill_rect(image, {18, 5, 14, 10}, GREEN, 2);
    draw::fill_rect(image, {23, 0, 4, 8}, WHITE);
    draw::fill_rect(image, {0, 20, 8, 12}, HULL_SHADE, 2);
    draw::fill_rect(image, {42, 20, 8, 12}, HULL_SHADE, 2);
}

}  // namespace

Picture Player::make_picture() {
    Surface image(WIDTH, HEIGHT);
    draw_hull(image);
    return Picture::seal(std::move(image));
}

Player::Player(const SpritePictures& pictures)
    : Sprite(Picture(), Rect{START_CENTERX - WIDTH / 2, BOTTOM - HEIGHT, WIDTH, HEIGHT}),
      shielded_(std::make_shared<Surface>(WIDTH, HEIGHT)),
      unshielded_(pictures.cannon()) {
    update_appearance();
}

void Player::update() {
    // Each edge is tested before its move, so the cannon may end up to 3 pixels
    // outside the window; both directions held cancel out inside it.
    if (held_.left && rect.left() > 0) {
        rect.x -= speed;
    }
    if (held_.right && rect.right() < SCREEN_WIDTH) {
        rect.x += speed;
    }
    if (multi_shot_timer > 0) {
        --multi_shot_timer;
    }
    pulse += 0.1;
    update_appearance();
}

void Player::update_appearance() {
    if (!is_shielded) {
        if (!image.shows(unshielded_)) {
            image = unshielded_;
        }
        return;
    }
    // The ring pulses, so the shielded cannon is drawn afresh every frame. The ring's
    // alpha is stored in the image as drawn; it is blended only when the cannon is
    // drawn onto the screen.
    draw_hull(*shielded_);
    const auto alpha = static_cast<std::uint8_t>(120 + 60 * std::sin(pulse));
    draw::ellipse_outline(*shielded_, {0, 0, WIDTH, HEIGHT}, SHIELD_RING.with_alpha(alpha), 2);
    if (!image.shows(*shielded_)) {
        image = Picture(shielded_);
    }
}
