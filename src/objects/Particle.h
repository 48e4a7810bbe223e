#pragma once
// One square of explosion debris: thrown out at a random speed, pulled down by
// gravity, gone after a random lifetime.

#include "base/Color.h"
#include "base/Random.h"
#include "scene/Sprite.h"

class SpritePictures;

class Particle final : public Sprite {
public:
    static constexpr double GRAVITY = 0.1;
    // The side of a square of debris, in pixels, drawn at random between these.
    static constexpr int SMALLEST_SIDE = 2;
    static constexpr int LARGEST_SIDE = 6;

    // Shows the picture of its colour and side from `pictures`.
    Particle(const SpritePictures& pictures, int x, int y, Color color, Random& random);

    // The picture of every square of debris of this colour and side, filled and
    // sealed; the sprite pictures make it once and hand it to every such square.
    static Picture make_picture(Color color, int side);

    void update() override;

    double vel_x;
    double vel_y;
    int lifetime;
    double gravity = GRAVITY;
};
