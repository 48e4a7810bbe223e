#pragma once
// One 8 x 8 block of a bunker: opaque green, never moves, knocked out by a shot.
// Every block shows the same picture.

#include "scene/Sprite.h"

class ShieldPart final : public Sprite {
public:
    static constexpr int SIZE = 8;
    ShieldPart(int x, int y);

    // The one picture of every block, filled the first time it is asked for.
    static const Picture& picture();
};
