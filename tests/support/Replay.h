#pragma once
// Plays the real game headless from a seed and a script of frames (key presses and
// held arrows), and sums up where it ended: the counters, the sprite counts, a
// digest of the game's state and sounds, and a fingerprint of the last frame
// composed. Two runs of the same script must agree.

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Counters.h"
#include "core/Game.h"

// A script, one line per run of identical frames:
//     <frames> [hold:left] [hold:right] [Space] [R] [Q] [Left] [Right] [Other] [Quit]
// "hold:" keys stay down for all of those frames; the other words are events, sent
// in the order written, in every one of those frames. "#" starts a comment. Two
// settings may come first, each on a line of its own:
//     seed <n>            the game's seed (1 when not given)
//     compose-every <k>   how often the frame is composed (every frame when not given)
// parse reads this and write writes it; nothing else reads or writes scripts.
class ReplayScript {
public:
    struct Run {
        std::int64_t count;
        FrameInput input;
    };

    ReplayScript() = default;
    static ReplayScript parse(std::string_view text);  // throws std::invalid_argument
    // The script as parse reads it, the settings first, a line per run.
    void write(std::ostream& out) const;
    std::string text() const;

    // Appends `count` frames that each carry `input`; a run of the same input as the
    // last grows that run instead.
    ReplayScript& then(std::int64_t count, const FrameInput& input = {});
    ReplayScript& press(Key key, int count = 1);
    ReplayScript& hold(HeldKeys held, int count);

    const std::vector<Run>& runs() const { return runs_; }
    std::int64_t frame_count() const;
    // Every frame written out; for scripts short enough to hold.
    std::vector<FrameInput> frames() const;

    // The main loop composes every frame. Composing reads the game and changes
    // nothing of it, so composing less often plays the same game and only draws
    // fewer pictures (faster, for long runs). The last frame is always composed.
    std::uint64_t seed = 1;
    int compose_every = 1;

    bool operator==(const ReplayScript&) const;

private:
    std::vector<Run> runs_;
};

// The game's state and counters at the end of a replay, with what else it had then.
struct ReplayResult {
    State state = STATE_START;
    bool running = true;
    Counters counters;
    std::size_t all_sprites = 0;
    std::size_t aliens = 0;
    std::size_t player_bullets = 0;
    std::size_t alien_bullets = 0;
    std::size_t blocks = 0;
    std::size_t particles = 0;
    std::size_t powerups = 0;
    std::size_t ufos = 0;
    std::array<int, 5> cues{};       // how often each sound effect was asked for
    std::uint64_t state_digest = 0;  // every sprite, the stars and the rule fields
    std::uint64_t sound_digest = 0;  // the synthesised samples of every effect
    std::uint64_t frame_hash = 0;    // of the last frame composed

    bool operator==(const ReplayResult&) const = default;
};

// One line, for test messages.
std::ostream& operator<<(std::ostream& out, const ReplayResult& result);
// Everything of the result that does not hang on the machine's fonts (all but the
// frame's pixels), a "name value" pair a line: what a golden replay keeps.
std::string golden_text(const ReplayResult& result);

struct ReplayOptions;

// What a golden replay keeps of a script's game: the golden text of the game at
// every change of state (a game begun, ended, left for the title) and at the end,
// each under the index of its frame.
std::string golden_record(const ReplayScript& script, const ReplayOptions& options);

struct ReplayOptions {
    // Called before every frame with the game and the input it is about to get.
    std::function<void(const Game&, const FrameInput&)> before_frame;
    // Called after every frame with the game and the frame's index, for checks.
    std::function<void(const Game&, std::int64_t)> after_frame;
    // Stops after this many frames when given.
    std::optional<std::int64_t> stop_after;
    // Plays on these parts, made before and shared with other games, instead of on
    // parts of the game's own.
    GameParts* parts = nullptr;
};

// Options that run the game checker over every frame, before and after it, and tell
// `fault` of every fault found, with the index of the frame.
ReplayOptions checked_every_frame(std::function<void(std::int64_t, const std::string&)> fault);

// Plays the script with its own seed and composing.
ReplayResult run_replay(const ReplayScript& script, const ReplayOptions& options = {});
// Plays the script from another seed and composing every `compose_every` frames.
ReplayResult run_replay(std::uint64_t seed, const ReplayScript& script, int compose_every = 1,
                        const ReplayOptions& options = {});

// The summary of a game as it stands, with the fingerprint of its screen now.
ReplayResult summarise(const Game& game);
