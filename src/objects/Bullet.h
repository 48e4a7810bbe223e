#pragma once
// Every shot in the game: the green single shot, the yellow spread and the red
// alien shot. Moves itself each frame and leaves once its top-left corner is out.
// Shots of one colour and angle share one picture.

#include "base/Color.h"
#include "scene/Sprite.h"

class Bullet final : public Sprite {
public:
    // Placed with its horizontal centre at x and its bottom edge at y. A non-zero
    // angle tilts the shot toward the side it drifts to.
    Bullet(int x, int y, double speed, Color color, double angle = 0.0);

    // The picture of every shot of this colour and angle, drawn the first time it is
    // asked for and shared by every such shot after that.
    static const Picture& picture(Color color, double angle);

    void update() override;

    double speed_y;
    double speed_x;
};
