#pragma once
// Counts what the soak made happen, by watching the game change from frame to frame
// without touching it: games, waves, ships, power-ups of each kind, shield power-ups spent,
// lives lost and the two ways a game ends.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

#include "core/GameState.h"

class SoakTally {
public:
    explicit SoakTally(const GameState& state) { remember(state); }

    // Call after every frame; `new_game` says whether that frame began a game.
    void observe(const GameState& state, bool new_game);

    void print(std::ostream& out) const;
    // What the soak should have seen at least once and did not, empty when all did.
    std::vector<const char*> missing() const;

    std::int64_t games = 0;
    int highest_wave = 0;
    std::int64_t waves_cleared = 0;
    std::int64_t ufos_destroyed = 0;
    std::int64_t shield_powerups_collected = 0;
    std::int64_t multis_collected = 0;
    std::int64_t shield_hits_absorbed = 0;
    std::int64_t lives_lost = 0;
    std::int64_t last_life_endings = 0;
    std::int64_t invasions = 0;
    std::int64_t frames_in_play = 0;
    std::int64_t shots_fired = 0;
    std::size_t most_player_shots = 0;
    std::size_t most_particles = 0;
    std::size_t most_alien_shots = 0;

private:
    void remember(const GameState& state);

    State state_ = STATE_START;
    int lives_ = 0;
    int wave_ = 0;
    int ufos_ = 0;
    int shots_ = 0;
    bool shielded_ = false;
    std::shared_ptr<const Player> player_;
    // The power-ups falling at the end of the last frame, to tell what became of them.
    std::vector<std::shared_ptr<const PowerUp>> falling_;
};
