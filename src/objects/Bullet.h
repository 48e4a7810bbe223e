#pragma once
// Every shot in the game: the green single shot, the yellow spread and the red
// alien shot. Moves itself each frame and leaves once its top-left corner is out.
// Shots of one colour and angle share one picture.

#include <array>

#include "base/Color.h"
#include "scene/Sprite.h"

class SpritePictures;

// How a shot looks: its colour and the angle, in degrees, it leans toward its drift.
struct ShotLook {
    Color color;
    double angle = 0.0;
};

class Bullet final : public Sprite {
public:
    // The shots the game fires, and so the only ones there are pictures of: the
    // cannon's single shot, its three-way spread, and the formation's shot.
    static constexpr ShotLook CANNON_SHOT{GREEN};
    static constexpr std::array<ShotLook, 3> SPREAD{{{YELLOW, -20}, {YELLOW, 0}, {YELLOW, 20}}};
    static constexpr ShotLook ALIEN_SHOT{RED};
    static constexpr std::array<ShotLook, 5> LOOKS{
        {CANNON_SHOT, SPREAD[0], SPREAD[1], SPREAD[2], ALIEN_SHOT}};

    // Placed with its horizontal centre at x and its bottom edge at y, showing its
    // look's picture from `pictures`. A non-zero angle tilts the shot toward the side
    // it drifts to.
    Bullet(const SpritePictures& pictures, int x, int y, double speed, Color color,
           double angle = 0.0);

    // The picture of every shot of this colour and angle, drawn and sealed; the
    // sprite pictures make it once and hand it to every such shot.
    static Picture make_picture(Color color, double angle);

    void update() override;

    double speed_y;
    double speed_x;
};
