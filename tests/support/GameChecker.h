#pragma once
// Watches a game frame by frame and says what went wrong: sprites owned by the wrong
// sets, sets grown without bound, counters out of range or going the wrong way, and
// state changes the keys of that frame cannot explain.

#include <string>
#include <vector>

#include "base/Counters.h"
#include "core/Game.h"

class GameChecker {
public:
    // Generous ceilings: far above what play reaches, far below a set that leaks.
    static constexpr std::size_t MAX_ALIENS = 55;
    static constexpr std::size_t MAX_SHIELD_BLOCKS = 176;
    static constexpr std::size_t MAX_PLAYER_SHOTS = 200;  // a spread on every frame
    static constexpr std::size_t MAX_ALIEN_SHOTS = 160;   // one a frame, 150 frames to fall
    static constexpr std::size_t MAX_PARTICLES = 4000;
    static constexpr std::size_t MAX_POWERUPS = 40;

    explicit GameChecker(const Game& game) { remember(game); }

    // Tell the checker what is about to be handed to Game::advance.
    void before_frame(const FrameInput& input);
    // Checks the frame just advanced; returns the faults, none when all is well.
    std::vector<std::string> after_frame(const Game& game);

    // The checks that need no history, also usable on their own.
    static void check_ownership(const Game& game, std::vector<std::string>& faults);
    static void check_bounds(const Game& game, std::vector<std::string>& faults);

    // True when the frame just checked began a new game.
    bool new_game_started() const { return started_; }

private:
    void remember(const Game& game);
    void check_progress(const Game& game, std::vector<std::string>& faults) const;

    State last_state_ = STATE_START;
    Counters last_;
    State after_events_ = STATE_START;
    bool started_ = false;
};
