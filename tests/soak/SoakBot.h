#pragma once
// A determined player for the soak: steers under the lowest aliens (or under a
// falling power-up it can reach), fires whenever a shot can hit, dodges the aliens'
// shots, now and then mashes keys, and starts a new game whenever one ends. Some
// games it plays carelessly or without firing, and a sharp game tires after a few
// waves, so that every way a game can go comes up: lives lost, shield power-ups spent,
// invasions, and many games rather than one endless one.

#include <cstdint>
#include <random>

#include "base/Input.h"
#include "core/GameState.h"

class SoakBot {
public:
    enum class Style { Sharpshooter, Careless, Pacifist };

    explicit SoakBot(std::uint64_t seed) : rng_(seed) {}

    // This frame's input for the game as it stands now.
    FrameInput next(const GameState& state);

    Style style() const { return style_; }

private:
    FrameInput play(const GameState& state);
    // The cannon's centre the bot is steering for, or none to stay put.
    std::optional<int> goal(const GameState& state) const;
    bool worth_firing(const GameState& state) const;
    // Frames until an alien shot would hit the cannon moving `way` (-1, 0, +1),
    // looking `horizon` frames ahead; horizon + 1 when none would.
    int frames_to_hit(const GameState& state, int way, int horizon) const;
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    int roll(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }

    std::mt19937_64 rng_;
    Style style_ = Style::Sharpshooter;
    int wait_ = 0;           // frames to idle on the title and end screens
    int wander_frames_ = 0;  // frames left of a random stroll
    int wander_way_ = 0;
    int last_fire_ = 0;     // frames since the last Space in play
    int give_up_wave_ = 0;  // past this wave a sharpshooter tires and plays carelessly
};
