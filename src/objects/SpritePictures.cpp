#include "objects/SpritePictures.h"

#include <array>

#include "objects/Alien.h"
#include "objects/Bullet.h"
#include "objects/MysteryShip.h"
#include "objects/Particle.h"
#include "objects/PowerUp.h"
#include "objects/ShieldPart.h"

namespace {

// The shots the rules fire: the single green shot, the yellow spread and the red
// alien shot.
struct Shot {
    Color color;
    double angle;
};
constexpr std::array<Shot, 5> SHOTS{
    {{GREEN, 0}, {YELLOW, -20}, {YELLOW, 0}, {YELLOW, 20}, {RED, 0}}};

// What explodes: the three kinds of alien, the mystery ship and the cannon.
constexpr std::array<Color, 5> DEBRIS_COLORS{PURPLE, BLUE, WHITE, RED, GREEN};
constexpr int SMALLEST_DEBRIS = 2;
constexpr int LARGEST_DEBRIS = 6;

}  // namespace

void make_sprite_pictures(const Font& letter_font) {
    for (int type = 0; type < 3; ++type) {
        Alien::picture(type, 0);
        Alien::picture(type, 1);
    }
    ShieldPart::picture();
    for (const Shot& shot : SHOTS) {
        Bullet::picture(shot.color, shot.angle);
    }
    MysteryShip::picture();
    for (const Color color : DEBRIS_COLORS) {
        for (int side = SMALLEST_DEBRIS; side <= LARGEST_DEBRIS; ++side) {
            Particle::picture(color, side);
        }
    }
    PowerUp::make_pictures(letter_font);
}
