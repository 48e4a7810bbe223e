#include "core/Game.h"

// A fresh level: the cannon, the formation for the current wave and four whole
// bunkers. The join orders made here decide scoring order, the march's edge test,
// which block a shot takes and what is drawn over what.

#include <algorithm>
#include <array>

namespace {

constexpr int FORMATION_ROWS = 5;
constexpr int FORMATION_COLUMNS = 11;
constexpr int FORMATION_LEFT = 90;
constexpr int COLUMN_SPACING = 55;
constexpr int ROW_SPACING = 45;
constexpr std::array<int, FORMATION_ROWS> ROW_TYPES{0, 1, 1, 2, 2};

constexpr std::array<int, 4> BUNKER_LEFTS{80, 280, 480, 680};
constexpr int BUNKER_TOP = 470;
constexpr int BUNKER_ROWS = 5;
constexpr int BUNKER_COLUMNS = 10;

// The bunker's shape: the top corners cut off and an opening at the bottom centre.
constexpr bool has_block(int row, int column) {
    if (row == 0) {
        return column >= 2 && column <= 7;
    }
    if (row == BUNKER_ROWS - 1) {
        return column <= 3 || column >= 6;
    }
    return true;
}

}  // namespace

int Game::base_move_interval_for(int wave) {
    return std::max(20, 45 - 2 * wave);
}

int Game::formation_top(int wave) {
    return std::min(220, 60 + 12 * wave);
}

void Game::reset_level() {
    state_.all_sprites.clear();
    state_.aliens.clear();
    state_.player_bullets.clear();
    state_.alien_bullets.clear();
    state_.shields.clear();
    state_.particles.clear();
    state_.powerups.clear();
    state_.ufo_group.clear();

    state_.player = std::make_shared<Player>(parts_.pictures);
    state_.all_sprites.add(state_.player);

    state_.alien_direction = 1;
    state_.move_timer = 0;

    state_.base_move_interval = base_move_interval_for(state_.counters.wave);
    create_aliens();
    for (int left : BUNKER_LEFTS) {
        create_bunker(left);
    }
}

void Game::create_aliens() {
    const int top = formation_top(state_.counters.wave);
    for (int row = 0; row < FORMATION_ROWS; ++row) {
        for (int column = 0; column < FORMATION_COLUMNS; ++column) {
            state_.join(state_.aliens,
                        std::make_shared<Alien>(
                            parts_.pictures, FORMATION_LEFT + COLUMN_SPACING * column,
                            top + ROW_SPACING * row, ROW_TYPES[static_cast<std::size_t>(row)]));
        }
    }
}

void Game::create_bunker(int start_x) {
    for (int row = 0; row < BUNKER_ROWS; ++row) {
        for (int column = 0; column < BUNKER_COLUMNS; ++column) {
            if (!has_block(row, column)) {
                continue;
            }
            state_.join(state_.shields, std::make_shared<ShieldPart>(
                                            parts_.pictures, start_x + ShieldPart::SIZE * column,
                                            BUNKER_TOP + ShieldPart::SIZE * row));
        }
    }
}
