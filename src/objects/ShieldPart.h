#pragma once
// One 8 x 8 block of a bunker: opaque green, never moves, knocked out by a shot.
// Every block shows the same picture.

#include "scene/Sprite.h"

class SpritePictures;

class ShieldPart final : public Sprite {
public:
    static constexpr int SIZE = 8;
    // Shows the block's picture from `pictures`.
    ShieldPart(const SpritePictures& pictures, int x, int y);

    // The one picture of every block, filled and sealed; the sprite pictures make it.
    static Picture make_picture();
};
