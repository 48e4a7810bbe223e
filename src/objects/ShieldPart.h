#pragma once
// One 8 x 8 block of a bunker: opaque green, never moves, knocked out by a shot.

#include "base/Sprite.h"

class ShieldPart final : public Sprite {
public:
    static constexpr int SIZE = 8;
    ShieldPart(int x, int y);
};
