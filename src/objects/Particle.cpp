#include "objects/Particle.h"

#include <utility>

#include "objects/SpritePictures.h"

Picture Particle::make_picture(Color color, int side) {
    Surface square(side, side, Surface::Alpha::Opaque);
    square.fill(color);
    // Sealed like every other kind's picture, so debris standing still between two
    // frames (under the shake's offsets alike) repaints nothing.
    return Picture::seal(std::move(square));
}

Particle::Particle(const SpritePictures& pictures, int x, int y, Color color, Random& random)
    : Sprite(pictures.debris(color, random.integer(SMALLEST_SIDE, LARGEST_SIDE)), Rect{}),
      vel_x(random.uniform(-5, 5)),
      vel_y(random.uniform(-5, 5)),
      lifetime(random.integer(20, 40)) {
    // The order of the random draws above is part of a seeded game: side, then the
    // sideways speed, then the downward speed, then the lifetime.
    rect.w = image.width();
    rect.h = image.height();
    rect.set_center(x, y);
}

void Particle::update() {
    vel_y += gravity;
    // Each move cuts the new coordinate toward zero, so debris thrown upward climbs
    // at least a pixel a frame until gravity has used up its speed.
    rect.move(vel_x, 0);
    rect.move(0, vel_y);
    --lifetime;
    if (lifetime <= 0) {
        kill();
    }
}
