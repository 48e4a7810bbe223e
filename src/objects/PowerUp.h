#pragma once
// A falling power-up: "shield" absorbs the next hit, "multi" makes every shot a
// three-way spread for a while. A cyan or yellow hexagon with its letter; every
// power-up of a kind shows the same picture.

#include <array>
#include <string_view>

#include "gfx/Font.h"
#include "gfx/Picture.h"
#include "scene/Sprite.h"

enum class PowerUpKind { Shield, Multi };

// The kinds in the order a drop chooses among them.
inline constexpr std::array<PowerUpKind, 2> POWERUP_KINDS{PowerUpKind::Shield, PowerUpKind::Multi};

// The name a kind is known by: "shield" or "multi".
constexpr std::string_view powerup_kind_name(PowerUpKind kind) {
    return kind == PowerUpKind::Shield ? "shield" : "multi";
}

class SpritePictures;

class PowerUp final : public Sprite {
public:
    static constexpr int SIZE = 30;
    static constexpr int MULTI_SHOT_FRAMES = 450;  // a fresh multi-shot, not added to

    // Centred on (x, y), showing the kind's picture from `pictures`.
    PowerUp(const SpritePictures& pictures, int x, int y, PowerUpKind kind);

    // The picture every power-up of the kind shares, drawn and sealed with its letter
    // set in `letter_font` ("Arial" bold 16); the sprite pictures make it once.
    static Picture make_picture(PowerUpKind kind, const Font& letter_font);

    void update() override;

    PowerUpKind kind;
    int speed = 3;
};
