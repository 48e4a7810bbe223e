#pragma once
// The falling stars behind everything, in every state: part of the game's state,
// moved in the frame's update (new places drawn from the game's random source) and
// only read by the view, which draws them. Never shaken.

#include <vector>

#include "base/Random.h"

class Starfield {
public:
    static constexpr int STAR_COUNT = 120;

    struct Star {
        int x;
        double y;
        double speed;
        int size;
        int brightness;
    };

    // The stars strewn over the screen, drawn from `random`.
    explicit Starfield(Random& random);

    // One frame's fall: a star past the bottom starts again at the top, at an x
    // drawn from `random`.
    void update(Random& random);

    std::vector<Star> stars;
};
