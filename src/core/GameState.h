#pragma once
// What a game is at a frame, as plain data: the screen shown, the counters, the
// stars, the sprite sets, the march's timers and the shake. The rules update it, the
// view is handed it to draw, and whatever checks or records a game reads it. Nothing
// here plays, draws or owns a part of the platform: that is the game's, which holds
// one of these.

#include <memory>
#include <utility>

#include "base/Counters.h"
#include "base/Random.h"
#include "base/constants.h"
#include "objects/Alien.h"
#include "objects/Bullet.h"
#include "objects/MysteryShip.h"
#include "objects/Particle.h"
#include "objects/Player.h"
#include "objects/PowerUp.h"
#include "objects/ShieldPart.h"
#include "scene/SpriteGroup.h"
#include "scene/SpriteSlot.h"
#include "scene/Starfield.h"

struct GameState {
    // The stars are strewn from `random` as the state is made.
    explicit GameState(Random& random) : starfield(random) {}

    // Which screen is shown: the title, play or the end screen.
    State screen = STATE_START;

    // The run's best score and the current game's counters (score, lives, wave, ...),
    // at construction as a new game starts them.
    Counters counters;

    Starfield starfield;

    // Every sprite of the level is in all_sprites, whose join order is the update and
    // drawing order, and in one set of its kind (the cannon in all_sprites only).
    SpriteGroup<> all_sprites;
    SpriteGroup<Alien> aliens;
    SpriteGroup<Bullet> player_bullets;
    SpriteGroup<Bullet> alien_bullets;
    SpriteGroup<ShieldPart> shields;  // the bunkers' blocks; the shield power-up is the cannon's
    SpriteGroup<Particle> particles;
    SpriteGroup<PowerUp> powerups;
    SpriteSlot<MysteryShip> ufo_group;
    std::shared_ptr<Player> player;

    // The march: which way the formation goes (1 right, -1 left), the frames since its
    // last step and the wave's interval before the formation thins.
    int alien_direction = 1;
    int move_timer = 0;
    int base_move_interval = 0;

    // The frames of screen shake left (also its reach in pixels), and how far the
    // shaken pictures of this frame are moved, drawn at the end of the frame's update
    // within +-shake_amount.
    int shake_amount = 0;
    int shake_x = 0;
    int shake_y = 0;

    // Joins a sprite to its own set and then to all_sprites.
    template <class Set, class T>
    void join(Set& set, std::shared_ptr<T> sprite) {
        set.add(sprite);
        all_sprites.add(std::move(sprite));
    }
};
