#include "objects/SpritePictures.h"

#include <stdexcept>
#include <string>

#include "objects/Bullet.h"
#include "objects/MysteryShip.h"
#include "objects/Particle.h"
#include "objects/Player.h"
#include "objects/ShieldPart.h"

namespace {

std::string colour_name(Color color) {
    std::string name = "(";
    name += std::to_string(color.r);
    name += ", ";
    name += std::to_string(color.g);
    name += ", ";
    name += std::to_string(color.b);
    name += ")";
    return name;
}

template <class Key>
const Picture* kept(const std::vector<std::pair<Key, Picture>>& pictures, const Key& key) {
    for (const auto& [shown, picture] : pictures) {
        if (shown == key) {
            return &picture;
        }
    }
    return nullptr;
}

[[noreturn]] void refuse(const std::string& what) {
    throw std::logic_error("no picture of " + what +
                           " was made: it is in none of the objects' tables");
}

}  // namespace

SpritePictures::SpritePictures(const Font& letter_font)
    : bunker_block_(ShieldPart::make_picture()),
      mystery_ship_(MysteryShip::make_picture()),
      cannon_(Player::make_picture()) {
    for (int type = 0; type < Alien::TYPE_COUNT; ++type) {
        for (int frame = 0; frame < Alien::FRAME_COUNT; ++frame) {
            aliens_.at(static_cast<std::size_t>(type * Alien::FRAME_COUNT + frame)) =
                Alien::make_picture(type, frame);
        }
    }
    for (const ShotLook& look : Bullet::LOOKS) {
        shots_.emplace_back(std::pair{look.color, look.angle},
                            Bullet::make_picture(look.color, look.angle));
    }
    // Debris takes the colour of what bursts: an alien of each type, the mystery
    // ship or the cannon.
    std::vector<Color> bursts;
    for (int type = 0; type < Alien::TYPE_COUNT; ++type) {
        bursts.push_back(Alien::color_of(type));
    }
    bursts.push_back(MysteryShip::BURST_COLOR);
    bursts.push_back(Player::BURST_COLOR);
    for (const Color color : bursts) {
        for (int side = Particle::SMALLEST_SIDE; side <= Particle::LARGEST_SIDE; ++side) {
            // Two things bursting in one colour share its debris.
            if (kept(debris_, std::pair{color, side}) == nullptr) {
                debris_.emplace_back(std::pair{color, side}, Particle::make_picture(color, side));
            }
        }
    }
    for (const PowerUpKind kind : POWERUP_KINDS) {
        powerups_.at(static_cast<std::size_t>(kind)) = PowerUp::make_picture(kind, letter_font);
    }
}

const Picture& SpritePictures::alien(int alien_type, int frame) const {
    return aliens_.at(static_cast<std::size_t>(alien_type * Alien::FRAME_COUNT + frame));
}

const Picture& SpritePictures::shot(Color color, double angle) const {
    const Picture* picture = kept(shots_, std::pair{color, angle});
    if (picture == nullptr) {
        refuse("a shot coloured " + colour_name(color) + " at " + std::to_string(angle) +
               " degrees");
    }
    return *picture;
}

const Picture& SpritePictures::debris(Color color, int side) const {
    const Picture* picture = kept(debris_, std::pair{color, side});
    if (picture == nullptr) {
        refuse("debris coloured " + colour_name(color) + ", " + std::to_string(side) +
               " pixels a side");
    }
    return *picture;
}

const Picture& SpritePictures::powerup(PowerUpKind kind) const {
    return powerups_.at(static_cast<std::size_t>(kind));
}

std::size_t SpritePictures::size() const {
    // The bunker block, the mystery ship and the cannon, and the tables.
    return aliens_.size() + shots_.size() + 3 + debris_.size() + powerups_.size();
}
