#pragma once
// The falling stars behind everything, in every state. Never shaken.

#include <vector>

#include "base/Random.h"
#include "view/FrameCanvas.h"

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

    explicit Starfield(Random& random);

    void update();
    void draw(FrameCanvas& canvas) const;

    std::vector<Star> stars;

private:
    Random& random_;
};
