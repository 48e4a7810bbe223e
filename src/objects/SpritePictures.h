#pragma once
// The one owner of every sprite picture that depends only on the sprite's kind: the
// six of the formation, the bunker block, each shot the game fires, the mystery
// ship, debris in every colour and side an explosion throws, both power-ups and the
// cannon without its shield. Made once with the game's parts, before play, from the
// objects' own tables of what the game shows, and handed to every sprite made after;
// play only reads it, so no phase of a frame's update draws or renders text (the
// cannon alone redraws itself, its shield ring pulsing). Every picture goes with it,
// once the sprites sharing it are gone, and so before SDL stops.

#include <array>
#include <utility>
#include <vector>

#include "base/Color.h"
#include "gfx/Picture.h"
#include "objects/Alien.h"
#include "objects/PowerUp.h"

class Font;

class SpritePictures {
public:
    // Draws them all; the power-up letters are set in `letter_font`.
    explicit SpritePictures(const Font& letter_font);
    SpritePictures(const SpritePictures&) = delete;
    SpritePictures& operator=(const SpritePictures&) = delete;

    // The picture of a kind. Asking for a shot or debris that is in none of the
    // objects' tables is a fault of ours and throws std::logic_error naming it.
    const Picture& alien(int alien_type, int frame) const;
    const Picture& shot(Color color, double angle) const;
    const Picture& bunker_block() const { return bunker_block_; }
    const Picture& mystery_ship() const { return mystery_ship_; }
    const Picture& debris(Color color, int side) const;
    const Picture& powerup(PowerUpKind kind) const;
    const Picture& cannon() const { return cannon_; }

    // How many pictures it holds, each drawn once.
    std::size_t size() const;

private:
    std::array<Picture, Alien::TYPE_COUNT * Alien::FRAME_COUNT> aliens_;
    std::vector<std::pair<std::pair<Color, double>, Picture>> shots_;
    Picture bunker_block_;
    Picture mystery_ship_;
    std::vector<std::pair<std::pair<Color, int>, Picture>> debris_;
    std::array<Picture, POWERUP_KINDS.size()> powerups_;
    Picture cannon_;
};
