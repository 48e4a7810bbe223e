#pragma once
// A falling power-up: "shield" absorbs the next hit, "multi" makes every shot a
// three-way spread for a while. A cyan or yellow hexagon with its letter.

#include <string>

#include "base/Sprite.h"
#include "platform/Font.h"

class PowerUp final : public Sprite {
public:
    static constexpr int SIZE = 30;
    static constexpr int MULTI_SHOT_FRAMES = 450;  // a fresh multi-shot, not added to

    // Centred on (x, y); the letter is set in `letter_font` ("Arial" bold 16).
    PowerUp(int x, int y, std::string kind, const Font& letter_font);

    void update() override;

    std::string kind;
    int speed = 3;
};
