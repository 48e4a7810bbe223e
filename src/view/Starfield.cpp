/*
 * Moves a fixed number of stars down at their own speeds, sending each back to the top at a new
 * random x once it passes the bottom; the order stays the same, which lets the canvas pair each
 * star with its last paint.
 */
#include "view/Starfield.h"

#include "base/Rect.h"
#include "base/constants.h"

Starfield::Starfield(Random& random) : random_(random) {
    stars.reserve(STAR_COUNT);
    for (int i = 0; i < STAR_COUNT; ++i) {
        Star star{};
        star.x = random_.integer(0, SCREEN_WIDTH);
        star.y = random_.integer(0, SCREEN_HEIGHT);
        star.speed = 0.2 + 1.5 * random_.real();
        star.size = random_.integer(1, 2);
        star.brightness = random_.integer(100, 255);
        stars.push_back(star);
    }
}

void Starfield::update() {
    for (Star& star : stars) {
        star.y += star.speed;
        if (star.y > SCREEN_HEIGHT) {
            star.y = 0;
            star.x = random_.integer(0, SCREEN_WIDTH);
        }
    }
}

void Starfield::draw(FrameCanvas& canvas) const {
    for (const Star& star : stars) {
        const auto grey = static_cast<std::uint8_t>(star.brightness);
        // Dropping the fraction means a star at speed 0.2 changes pixel about once in five
        // updates.
        canvas.fill_rect({star.x, static_cast<int>(star.y), star.size, star.size},
                         Color{grey, grey, grey});
    }
}
