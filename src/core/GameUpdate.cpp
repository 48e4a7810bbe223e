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
    // state; the rest of the frame still runs.
    starfield.update(random_);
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

void Game::update_sprites() {
    // The cannon moves, shots, debris, power-ups and the ship move and may remove
    // themselves; aliens and blocks do nothing.
    all_sprites.update();
}

void Game::count_down_shake() {
    if (shake_amount > 0) {
        --shake_amount;
    }
}

void Game::spawn_mystery_ship() {
    constexpr double APPEARANCE_CHANCE = 0.003;
    if (!ufo_group.empty()) {
        return;
    }
    if (random_.real() < APPEARANCE_CHANCE) {
        join(ufo_group, std::make_shared<MysteryShip>(random_));
        sounds.play(Sound::Ufo);
    }
}

void Game::collect_powerups() {
    std::vector<std::shared_ptr<PowerUp>> collected;
    for (const auto& powerup : powerups.sprites()) {
        if (powerup->rect.overlaps(player->rect)) {
            collected.push_back(powerup);
        }
    }
    for (const auto& powerup : collected) {
        powerup->kill();
    }
    for (const auto& powerup : collected) {
        sounds.play(Sound::Powerup);
        switch (powerup->kind) {
            case PowerUpKind::Shield:
                player->is_shielded = true;
                break;
            case PowerUpKind::Multi:
                player->multi_shot_timer = PowerUp::MULTI_SHOT_FRAMES;  // replaces what was left
                break;
        }
    }
}

void Game::hit_player() {
    bool hit = false;
    for (const auto& bullet : alien_bullets.sprites()) {
        if (bullet->rect.overlaps(player->rect)) {
            bullet->kill();
            hit = true;
        }
    }
    // However many shots touch the cannon this frame, they count as one hit.
    if (!hit) {
        return;
    }
    if (player->is_shielded) {
        player->is_shielded = false;
        trigger_shake(SHIELD_HIT_SHAKE);
        sounds.play(Sound::Explosion);
        return;
    }
    --counters.lives;
    trigger_shake(LIFE_LOST_SHAKE);
    explode(player->rect.centerx(), player->rect.centery(), GREEN);
    if (counters.lives <= 0) {
        end_game();
    } else {
        player->rect.set_centerx(SCREEN_WIDTH / 2);
        player->multi_shot_timer = 0;
    }
}

void Game::next_wave_if_cleared() {
    // Also in the frame that lost the last life: the end screen then counts the wave.
    if (aliens.empty()) {
        ++counters.wave;
        reset_level();
    }
}

void Game::end_on_invasion() {
    const int cannon_line = Player::BOTTOM - Player::HEIGHT;
    for (const auto& alien : aliens.members()) {
        if (alien->rect.bottom() >= cannon_line) {
            end_game();
            return;
        }
    }
}
