#pragma once
// The bonus ship that crosses the top of the window from a side chosen at random.

#include "base/Color.h"
#include "base/Random.h"
#include "scene/Sprite.h"

class SpritePictures;

class MysteryShip final : public Sprite {
public:
    static constexpr int WIDTH = 70;
    static constexpr int HEIGHT = 35;
    static constexpr int TOP = 50;
    static constexpr Color BURST_COLOR = RED;  // of its debris when it is shot down

    // Shows the ship's picture from `pictures`; the side is drawn from `random`.
    MysteryShip(const SpritePictures& pictures, Random& random);

    // The one picture of every ship, drawn and sealed; the sprite pictures make it.
    static Picture make_picture();

    void update() override;

    int side;
    int speed;
};
