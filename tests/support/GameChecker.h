#pragma once
// Watches a game frame by frame and says what went wrong: sprites owned by the wrong
// sets, sets grown without bound, counters out of range or going the wrong way, and
// state changes the keys of that frame cannot explain.
//
// The walks over the members of the sets run again only when a set they read has
// had a sprite join or leave since the last clean check (walks_since): a new check
// that reads a member list goes into one of them, with the sets it reads named
// there. Everything else is checked on every frame.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Counters.h"
#include "base/Input.h"
#include "core/GameState.h"

class GameChecker {
public:
    // Generous ceilings: far above what play reaches, far below a set that leaks.
    static constexpr std::size_t MAX_ALIENS = 55;
    static constexpr std::size_t MAX_BUNKER_BLOCKS = 176;
    static constexpr std::size_t MAX_PLAYER_SHOTS = 200;  // a spread on every frame
    static constexpr std::size_t MAX_ALIEN_SHOTS = 160;   // one a frame, 150 frames to fall
    static constexpr std::size_t MAX_PARTICLES = 4000;
    static constexpr std::size_t MAX_POWERUPS = 40;

    explicit GameChecker(const GameState& state) { remember(state); }

    // Tell the checker what is about to be handed to Game::advance.
    void before_frame(const FrameInput& input);
    // Checks the frame just advanced; returns the faults, none when all is well.
    std::vector<std::string> after_frame(const GameState& state);

    // The checks that need no history, also usable on their own; check_ownership
    // walks every set.
    static void check_ownership(const GameState& state, std::vector<std::string>& faults);
    static void check_bounds(const GameState& state, std::vector<std::string>& faults);

    // True when the frame just checked began a new game.
    bool new_game_started() const { return started_; }

private:
    // The membership counts of the cannon's place and of every set, as last checked.
    struct Memberships {
        const Sprite* cannon = nullptr;
        std::uint64_t all_sprites = 0;
        std::uint64_t aliens = 0;
        std::uint64_t player_bullets = 0;
        std::uint64_t alien_bullets = 0;
        std::uint64_t shields = 0;
        std::uint64_t particles = 0;
        std::uint64_t powerups = 0;
        std::uint64_t ufo_group = 0;
        static Memberships of(const GameState& state);
    };
    // Which of the ownership walks over the sets' members to make: all of them unless
    // told otherwise. The checks that read no member list run always.
    struct Walks {
        bool aliens = true;
        bool player_bullets = true;
        bool alien_bullets = true;
        bool shields = true;
        bool particles = true;
        bool powerups = true;
        bool ufo_group = true;
        bool all_sprites = true;
        bool shots_apart = true;
    };
    static void check_ownership(const GameState& state, const Walks& walks,
                                std::vector<std::string>& faults);
    // The walks owed since the last check: all of them before the first and after
    // one that found a fault.
    Walks walks_since(const Memberships& now) const;

    void remember(const GameState& state);
    void check_progress(const GameState& state, std::vector<std::string>& faults) const;

    State last_state_ = STATE_START;
    Counters last_;
    State after_events_ = STATE_START;
    bool started_ = false;
    // Whether the last check's ownership walks found nothing, and the counts then.
    bool walked_clean_ = false;
    Memberships checked_memberships_;
};
