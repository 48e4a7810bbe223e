#include "core/Game.h"

// One frame of play, phase by phase, and the phases that decide how a life, a
// wave and a game end.

namespace {

// The screen shake a hit on the cannon sets, in frames (also its reach in pixels):
// a small one when the shield takes the hit, a big one when a life is lost.
constexpr int SHIELD_HIT_SHAKE = 8;
constexpr int LIFE_LOST_SHAKE = 20;

}  // namespace

void Game::update_logic() {
    // Always all twelve, in this order. A phase that ends the game only sets the
    // screen shown; the rest of the frame still runs.
    move_stars();
    update_sprites();
    count_down_shake();
    spawn_mystery_ship();
    march_formation();
    alien_fire();
    hit_aliens_and_ship();
    hit_bunkers();
    collect_powerups();
    hit_player();
    next_wave_if_cleared();
    end_on_invasion();
}

void Game::move_stars() {
    state_.starfield.update(random_);
}

void Game::update_sprites() {
    // The cannon moves, shots, debris, power-ups and the ship move and may remove
    // themselves; aliens and blocks do nothing.
    state_.all_sprites.update();
}

void Game::count_down_shake() {
    if (state_.shake_amount > 0) {
        --state_.shake_amount;
    }
}

void Game::spawn_mystery_ship() {
    constexpr double APPEARANCE_CHANCE = 0.003;
    if (!state_.ufo_group.empty()) {
        return;
    }
    if (random_.real() < APPEARANCE_CHANCE) {
        state_.join(state_.ufo_group, std::make_shared<MysteryShip>(parts_.pictures, random_));
        sounds_.play(Sound::Ufo);
    }
}

void Game::collect_powerups() {
    std::vector<std::shared_ptr<PowerUp>> collected;
    for (const auto& powerup : state_.powerups.sprites()) {
        if (powerup->rect.overlaps(state_.player->rect)) {
            collected.push_back(powerup);
        }
    }
    for (const auto& powerup : collected) {
        powerup->kill();
    }
    for (const auto& powerup : collected) {
        sounds_.play(Sound::Powerup);
        switch (powerup->kind) {
            case PowerUpKind::Shield:
                state_.player->is_shielded = true;
                break;
            case PowerUpKind::Multi:
                state_.player->multi_shot_timer =
                    PowerUp::MULTI_SHOT_FRAMES;  // replaces what was left
                break;
        }
    }
}

void Game::hit_player() {
    bool hit = false;
    for (const auto& bullet : state_.alien_bullets.sprites()) {
        if (bullet->rect.overlaps(state_.player->rect)) {
            bullet->kill();
            hit = true;
        }
    }
    // However many shots touch the cannon this frame, they count as one hit.
    if (!hit) {
        return;
    }
    if (state_.player->is_shielded) {
        state_.player->is_shielded = false;
        trigger_shake(SHIELD_HIT_SHAKE);
        sounds_.play(Sound::Explosion);
        return;
    }
    --state_.counters.lives;
    trigger_shake(LIFE_LOST_SHAKE);
    explode(state_.player->rect.centerx(), state_.player->rect.centery(), Player::BURST_COLOR);
    if (state_.counters.lives <= 0) {
        end_game();
    } else {
        state_.player->rect.set_centerx(SCREEN_WIDTH / 2);
        state_.player->multi_shot_timer = 0;
    }
}

void Game::next_wave_if_cleared() {
    // Also in the frame that lost the last life: the end screen then counts the wave.
    if (state_.aliens.empty()) {
        ++state_.counters.wave;
        reset_level();
    }
}

void Game::end_on_invasion() {
    const int cannon_line = Player::BOTTOM - Player::HEIGHT;
    for (const auto& alien : state_.aliens.members()) {
        if (alien->rect.bottom() >= cannon_line) {
            end_game();
            return;
        }
    }
}
