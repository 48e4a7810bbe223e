#pragma once
// The cannon at the bottom of the window: moves while an arrow key is held, carries
// the shield and the multi-shot time, and shows one picture made once, or while the
// shield is up, itself redrawn every frame with a pulsing ring.

#include "base/Input.h"
#include "base/Sprite.h"
#include "base/constants.h"

class Player final : public Sprite {
public:
    static constexpr int WIDTH = 50;
    static constexpr int HEIGHT = 35;
    static constexpr int START_CENTERX = SCREEN_WIDTH / 2;  // 400
    static constexpr int BOTTOM = SCREEN_HEIGHT - 30;       // 570

    // Reads the held arrow keys from `keys`, which must outlive the cannon.
    explicit Player(const HeldKeys& keys);

    void update() override;
    void update_appearance();
    // The picture the cannon draws itself into every frame while its shield is up.
    const Surface& shielded_picture() const { return shielded_; }

    int speed = 6;
    bool is_shielded = false;
    int multi_shot_timer = 0;
    double pulse = 0.0;

private:
    Surface shielded_;  // drawn on every frame while the shield is up
    const HeldKeys& keys_;
};
