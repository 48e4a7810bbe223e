#pragma once
// One member of the formation: its type decides points, colour and drawing, and
// its two animation frames alternate with every march step.

#include "base/Color.h"
#include "base/Sprite.h"

class Alien final : public Sprite {
public:
    static constexpr int WIDTH = 42;
    static constexpr int HEIGHT = 32;

    Alien(int x, int y, int alien_type);

    // Moves by (x_move, y_move) and flips the animation frame: the image becomes the
    // shared picture of the other frame, nothing is drawn.
    void step(int x_move, int y_move);
    void update_image();

    // The picture of every alien of the type in the animation frame (0 or 1), drawn
    // the first time it is asked for and shared after that.
    static const Surface& picture(int alien_type, int frame);

    int alien_type;
    int frame = 0;
    int points;
    Color color;
};
