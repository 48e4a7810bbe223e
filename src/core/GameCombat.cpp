#include "core/Game.h"

// The player's side of the fight: firing, shots against the formation and the
// mystery ship, and shots from both sides wearing the bunkers away.

#include <array>

namespace {

constexpr int SHOT_CAP = 3;
constexpr double PLAYER_SHOT_SPEED = -10;
constexpr double TOP_ROW_DROP_CHANCE = 0.25;
constexpr std::array<int, 3> SHIP_POINTS{100, 200, 300};
constexpr int SHIP_DESTROYED_SHAKE = 12;  // frames of screen shake, also its reach in pixels

}  // namespace

void Game::fire() {
    // The laser sounds on every press, also when the cap lets no shot out.
    sounds_.play(Sound::Laser);
    const int x = state_.player->rect.centerx();
    const int y = state_.player->rect.top();
    if (state_.player->multi_shot_timer > 0) {
        // The spread ignores the cap: three more shots on every press.
        for (const ShotLook& look : Bullet::SPREAD) {
            state_.join(state_.player_bullets,
                        std::make_shared<Bullet>(parts_.pictures, x, y, PLAYER_SHOT_SPEED,
                                                 look.color, look.angle));
            ++state_.counters.total_shots;
        }
    } else if (state_.player_bullets.size() < SHOT_CAP) {
        state_.join(state_.player_bullets,
                    std::make_shared<Bullet>(parts_.pictures, x, y, PLAYER_SHOT_SPEED,
                                             Bullet::CANNON_SHOT.color));
        ++state_.counters.total_shots;
    }
}

void Game::hit_aliens_and_ship() {
    for (const auto& bullet : state_.player_bullets.sprites()) {
        std::vector<std::shared_ptr<Alien>> victims;
        for (const auto& alien : state_.aliens.members()) {
            if (alien->rect.overlaps(bullet->rect)) {
                victims.push_back(alien);
            }
        }
        for (const auto& alien : victims) {
            alien->kill();
        }
        const bool hit_alien = !victims.empty();
        if (hit_alien) {
            // One hit however many aliens the shot took.
            bullet->kill();
            ++state_.counters.total_hits;
            for (const auto& alien : victims) {
                state_.counters.score += alien->points;
                explode(alien->rect.centerx(), alien->rect.centery(), alien->color);
                // Only top-row aliens may drop, and only they draw a random number.
                if (alien->alien_type == 0 && random_.real() < TOP_ROW_DROP_CHANCE) {
                    drop_powerup(alien->rect.centerx(), alien->rect.bottom());
                }
            }
        }
        // The same shot is tested against the ship even if it has just been spent.
        hit_mystery_ship(*bullet, hit_alien);
    }
}

void Game::drop_powerup(int x, int y) {
    const PowerUpKind kind = random_.choice(std::span<const PowerUpKind>(POWERUP_KINDS));
    state_.join(state_.powerups, std::make_shared<PowerUp>(parts_.pictures, x, y, kind));
}

void Game::hit_mystery_ship(Bullet& bullet, bool already_hit) {
    const std::shared_ptr<MysteryShip> ship = state_.ufo_group.sprite();
    if (!ship || !ship->rect.overlaps(bullet.rect)) {
        return;
    }
    bullet.kill();
    // A shot counts one hit at most, so accuracy can never pass 100%.
    if (!already_hit) {
        ++state_.counters.total_hits;
    }
    ++state_.counters.ufos_destroyed;
    state_.counters.score += random_.choice(std::span<const int>(SHIP_POINTS));
    trigger_shake(SHIP_DESTROYED_SHAKE);
    explode(ship->rect.centerx(), ship->rect.centery(), MysteryShip::BURST_COLOR);
    drop_powerup(ship->rect.centerx(), ship->rect.bottom());  // the ship always drops one
    ship->kill();
}

namespace {

// A shot knocks out the first block, in bunker order, that it overlaps, and is spent
// with it; several shots on the same first block all go with it. Finding each
// shot's first block and then killing is the same as walking the blocks in order
// and letting each take the live shots on it, without a copy per block.
template <class Shots>
void wear_bunkers(SpriteGroup<ShieldPart>& blocks, Shots& shots) {
    std::vector<std::shared_ptr<Sprite>> spent;
    for (const auto& shot : shots.members()) {
        const Rect reach = shot->rect;  // read once: nothing below moves a shot
        for (const auto& block : blocks.members()) {
            if (reach.overlaps(block->rect)) {
                spent.push_back(shot);
                spent.push_back(block);
                break;
            }
        }
    }
    for (const auto& sprite : spent) {
        sprite->kill();
    }
}

}  // namespace

void Game::hit_bunkers() {
    wear_bunkers(state_.shields, state_.player_bullets);
    wear_bunkers(state_.shields, state_.alien_bullets);
}
