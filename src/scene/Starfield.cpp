#include "scene/Starfield.h"

#include "base/constants.h"

Starfield::Starfield(Random& random) {
    stars.reserve(STAR_COUNT);
    for (int i = 0; i < STAR_COUNT; ++i) {
        Star star{};
        star.x = random.integer(0, SCREEN_WIDTH);
        star.y = random.integer(0, SCREEN_HEIGHT);
        star.speed = 0.2 + 1.5 * random.real();
        star.size = random.integer(1, 2);
        star.brightness = random.integer(100, 255);
        stars.push_back(star);
    }
}

void Starfield::update(Random& random) {
    for (Star& star : stars) {
        star.y += star.speed;
        if (star.y > SCREEN_HEIGHT) {
            star.y = 0;
            star.x = random.integer(0, SCREEN_WIDTH);
        }
    }
}
