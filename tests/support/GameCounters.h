#pragma once
// A game's state and counters read off in one go: what a replay reports and what
// the checker compares frame against frame.

#include "core/Game.h"

struct GameCounters {
    State state = STATE_START;
    int score = 0;
    int lives = 0;
    int wave = 0;
    int total_shots = 0;
    int total_hits = 0;
    int ufos_destroyed = 0;
    int high_score = 0;

    static GameCounters of(const Game& game) {
        return {game.state,       game.score,      game.lives,          game.wave,
                game.total_shots, game.total_hits, game.ufos_destroyed, game.high_score};
    }

    bool operator==(const GameCounters&) const = default;
};
