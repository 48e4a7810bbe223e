#include "core/Game.h"

// The formation's march and its fire: both quicken as the formation thins out.

#include <algorithm>

namespace {

constexpr int FULL_FORMATION = 55;
constexpr int MARCH_STEP = 12;
constexpr int DROP_STEP = 22;
constexpr int RIGHT_MARGIN = SCREEN_WIDTH - 20;
constexpr int LEFT_MARGIN = 20;
constexpr int SHORTEST_INTERVAL = 3;

double speed_boost(int aliens_left) {
    return (FULL_FORMATION - aliens_left) / static_cast<double>(FULL_FORMATION);
}

}  // namespace

int Game::march_interval(int base_move_interval, int aliens_left) {
    // Kept in exactly this order of double-precision operations: in wave 10 with 11
    // aliens left, 1.0 - 0.8 * 0.8 comes out just below 0.36 and the interval is 8.
    const double boost = speed_boost(aliens_left);
    const double scale = 1.0 - boost * 0.8;
    return std::max(SHORTEST_INTERVAL, static_cast<int>(base_move_interval * scale));
}

double Game::fire_chance(int wave, int aliens_left) {
    return std::min(0.04, 0.01 + 0.0015 * wave + 0.01 * speed_boost(aliens_left));
}

double Game::alien_shot_speed(int wave) {
    return std::min(8.0, 4 + 0.4 * wave);
}

void Game::march_formation() {
    const int interval =
        march_interval(state_.base_move_interval, static_cast<int>(state_.aliens.size()));
    ++state_.move_timer;
    if (state_.move_timer >= interval) {
        state_.move_timer = 0;
        march_step();
    }
}

void Game::march_step() {
    // The margin test looks at positions before the step, so the formation
    // overshoots the margin by up to 11 pixels before it drops.
    const bool at_margin = std::any_of(
        state_.aliens.members().begin(), state_.aliens.members().end(), [&](const auto& alien) {
            return state_.alien_direction == 1 ? alien->rect.right() >= RIGHT_MARGIN
                                               : alien->rect.left() <= LEFT_MARGIN;
        });
    // A drop has no sideways part; the next step goes the other way.
    const int x_move = at_margin ? 0 : MARCH_STEP * state_.alien_direction;
    const int y_move = at_margin ? DROP_STEP : 0;
    for (const auto& alien : state_.aliens.members()) {
        alien->step(x_move, y_move);
    }
    if (at_margin) {
        state_.alien_direction = -state_.alien_direction;
    }
}

void Game::alien_fire() {
    const int aliens_left = static_cast<int>(state_.aliens.size());
    // The random number is drawn every frame, even for an empty formation.
    if (random_.real() >= fire_chance(state_.counters.wave, aliens_left) || state_.aliens.empty()) {
        return;
    }
    const auto& members = state_.aliens.members();
    const auto& shooter = members[static_cast<std::size_t>(random_.integer(0, aliens_left - 1))];
    state_.join(
        state_.alien_bullets,
        std::make_shared<Bullet>(parts_.pictures, shooter->rect.centerx(), shooter->rect.bottom(),
                                 alien_shot_speed(state_.counters.wave), Bullet::ALIEN_SHOT.color));
    sounds_.play(Sound::AlienLaser);
}
