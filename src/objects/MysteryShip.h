#pragma once
// The bonus ship that crosses the top of the window from a side chosen at random.

#include "base/Random.h"
#include "scene/Sprite.h"

class MysteryShip final : public Sprite {
public:
    static constexpr int WIDTH = 70;
    static constexpr int HEIGHT = 35;
    static constexpr int TOP = 50;

    explicit MysteryShip(Random& random);

    // The one picture of every ship, drawn the first time it is asked for.
    static const Picture& picture();

    void update() override;

    int side;
    int speed;
};
