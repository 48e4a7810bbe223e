#include "objects/Particle.h"

#include <deque>

const Surface& Particle::picture(Color color, int side) {
    struct Kept {
        Color color;
        int side;
        Surface picture;
    };
    // A deque, so the pictures handed out stay where they are as more are kept.
    static std::deque<Kept> kept;
    for (const Kept& debris : kept) {
        if (debris.color == color && debris.side == side) {
            return debris.picture;
        }
    }
    Surface picture(side, side, Surface::Alpha::Opaque);
    picture.fill(color);
    return kept.emplace_back(Kept{color, side, std::move(picture)}).picture;
}

Particle::Particle(int x, int y, Color color, Random& random)
    : Sprite(picture(color, random.integer(2, 6)).share(), Rect{}),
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
