#pragma once
// The cannon at the bottom of the window: moves while a direction is held, carries
// the shield and the multi-shot time, and shows one picture made once, or while the
// shield is up, itself redrawn every frame with a pulsing ring.

#include <memory>

#include "base/Color.h"
#include "base/Input.h"
#include "base/constants.h"
#include "scene/Sprite.h"

class SpritePictures;

class Player final : public Sprite {
public:
    static constexpr int WIDTH = 50;
    static constexpr int HEIGHT = 35;
    static constexpr int START_CENTERX = SCREEN_WIDTH / 2;  // 400
    static constexpr int BOTTOM = SCREEN_HEIGHT - 30;       // 570
    static constexpr Color BURST_COLOR = GREEN;             // of its debris when it is hit

    // Shows the unshielded cannon's picture from `pictures`.
    explicit Player(const SpritePictures& pictures);

    // The cannon without its shield, drawn and sealed: it looks the same in every
    // frame, so a frame where it stands still repaints nothing of it. The sprite
    // pictures make it once.
    static Picture make_picture();

    // The directions held for the next update; they last until steered again.
    void steer(HeldKeys held) { held_ = held; }
    void update() override;
    void update_appearance();
    // The picture the cannon draws itself into every frame while its shield is up.
    const Surface& shielded_picture() const { return *shielded_; }

    int speed = 6;
    bool is_shielded = false;
    int multi_shot_timer = 0;
    double pulse = 0.0;

private:
    // The one picture of the game drawn on after it was made: the cannon's own,
    // redrawn every frame while the shield is up and shown read-only as its image.
    std::shared_ptr<Surface> shielded_;
    Picture unshielded_;
    HeldKeys held_;
};
