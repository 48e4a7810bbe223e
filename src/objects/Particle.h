#pragma once
// One square of explosion debris: thrown out at a random speed, pulled down by
// gravity, gone after a random lifetime.

#include "base/Color.h"
#include "base/Random.h"
#include "scene/Sprite.h"

class Particle final : public Sprite {
public:
    static constexpr double GRAVITY = 0.1;

    Particle(int x, int y, Color color, Random& random);

    // The picture of every square of debris of this colour and side, filled the
    // first time it is asked for and shared, sealed, after that.
    static const Picture& picture(Color color, int side);

    void update() override;

    double vel_x;
    double vel_y;
    int lifetime;
    double gravity = GRAVITY;
};
