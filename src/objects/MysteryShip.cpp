#include "objects/MysteryShip.h"

#include "base/Color.h"
#include "base/constants.h"
#include "gfx/Draw.h"
#include "objects/SpritePictures.h"

namespace {

constexpr Color HULL_SHADOW{100, 0, 0};

Surface draw_ship() {
    Surface image(MysteryShip::WIDTH, MysteryShip::HEIGHT);
    draw::fill_ellipse(image, {0, 5, 70, 25}, HULL_SHADOW);
    draw::fill_ellipse(image, {5, 8, 60, 18}, RED);
    draw::fill_ellipse(image, {20, 2, 30, 14}, WHITE);
    return image;
}

}  // namespace

Picture MysteryShip::make_picture() {
    return Picture::seal(draw_ship());
}

MysteryShip::MysteryShip(const SpritePictures& pictures, Random& random)
    : Sprite(pictures.mystery_ship(), Rect{0, TOP, WIDTH, HEIGHT}),
      side(random.choice({-1, 1})),
      speed(4 * side) {
    // Just off the side it comes from.
    rect.x = side == 1 ? -75 : SCREEN_WIDTH + 10;
}

void MysteryShip::update() {
    rect.x += speed;
    // The margin must exceed the starting offsets: a ship starting at -75 has its right edge at
    // -5, so it survives.
    if (rect.right() < -100 || rect.left() > SCREEN_WIDTH + 100) {
        kill();
    }
}
