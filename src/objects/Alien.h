#pragma once
// One member of the formation: its type decides points, colour and drawing, and
// its two animation frames alternate with every march step.

#include "base/Color.h"
#include "scene/Sprite.h"

class SpritePictures;

class Alien final : public Sprite {
public:
    static constexpr int WIDTH = 42;
    static constexpr int HEIGHT = 32;
    static constexpr int TYPE_COUNT = 3;   // top row first
    static constexpr int FRAME_COUNT = 2;  // of the march's animation

    // Shows the pictures of its type from `pictures`, which must outlive it.
    Alien(const SpritePictures& pictures, int x, int y, int alien_type);

    // Moves by (x_move, y_move) and flips the animation frame: the image becomes the
    // shared picture of the other frame, nothing is drawn.
    void step(int x_move, int y_move);
    void update_image();

    // The picture of every alien of the type in the animation frame (0 or 1), drawn
    // and sealed; the sprite pictures make it once and hand it to every such alien.
    static Picture make_picture(int alien_type, int frame);
    // Draws that alien onto `target` with its picture's top-left corner at (x, y) and
    // every length `scale` times its length in play: at scale 1 from (0, 0) this is
    // the picture itself. The window icon draws the top-row alien larger with it.
    static void draw(Surface& target, int alien_type, int frame, double x, double y, double scale);
    // What destroying an alien of the type scores: 30, 20 or 10, top row first.
    static int points_of(int alien_type);
    // Its colour, which its debris takes too.
    static Color color_of(int alien_type);

    int alien_type;
    int frame = 0;
    int points;
    Color color;

private:
    const SpritePictures* pictures_;
};
