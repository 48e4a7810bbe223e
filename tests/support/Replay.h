#pragma once
// Plays the real game headless from a seed and a script of frames (key presses and
// held arrows), and sums up where it ended: the counters, the sprite counts and a
// fingerprint of the last frame composed. Two runs of the same script must agree.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "GameCounters.h"
#include "core/Game.h"

// A script, one line per run of identical frames:
//     <frames> [hold:left] [hold:right] [Space] [R] [Q] [Left] [Right] [Other] [Quit]
// "hold:" keys stay down for all of those frames; the other words are events, sent
// in the order written, in every one of those frames. "#" starts a comment.
class ReplayScript {
public:
    ReplayScript() = default;
    static ReplayScript parse(std::string_view text);  // throws std::invalid_argument

    // Appends `count` frames that each carry `input`.
    ReplayScript& then(int count, const FrameInput& input = {});
    ReplayScript& press(Key key, int count = 1);
    ReplayScript& hold(HeldKeys held, int count);

    const std::vector<FrameInput>& frames() const { return frames_; }

private:
    std::vector<FrameInput> frames_;
};

// The game's counters at the end of a replay, with what else it had then.
struct ReplayResult : GameCounters {
    bool running = true;
    std::size_t all_sprites = 0;
    std::size_t aliens = 0;
    std::size_t player_bullets = 0;
    std::size_t alien_bullets = 0;
    std::size_t shields = 0;
    std::size_t particles = 0;
    std::size_t powerups = 0;
    std::size_t ufos = 0;
    std::uint64_t frame_hash = 0;  // of the last frame composed

    bool operator==(const ReplayResult&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ReplayResult& result);

struct ReplayOptions {
    // The main loop composes every frame, and a frame drawn under screen shake draws
    // its offsets from the game's random source: composing less often plays a
    // different (equally valid) game. The last frame is always composed.
    int compose_every = 1;
    // Called after every frame with the game and the frame's index, for checks.
    std::function<void(const Game&, std::size_t)> after_frame;
};

ReplayResult run_replay(std::uint64_t seed, const ReplayScript& script,
                        const ReplayOptions& options = {});

// The summary of a game as it stands, with the fingerprint of its screen now.
ReplayResult summarise(const Game& game);
