#include "Replay.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "FrameHash.h"
#include "GameChecker.h"
#include "GameDigest.h"

namespace {

struct EventWord {
    std::string_view word;
    InputEvent event;
};

// The words of the events, in the one table the reader and the writer share.
constexpr EventWord EVENT_WORDS[] = {
    {"Space", InputEvent::press(Key::Space)},
    {"R", InputEvent::press(Key::R)},
    {"Q", InputEvent::press(Key::Q)},
    {"Left", InputEvent::press(Key::Left)},
    {"Right", InputEvent::press(Key::Right)},
    {"Other", InputEvent::press(Key::Other)},
    {"Quit", InputEvent::quit()},
};

// parse() and write() both use these words, so a change here keeps the two in step but makes
// scripts already stored under the old word unreadable.
constexpr std::string_view HOLD_LEFT = "hold:left";
constexpr std::string_view HOLD_RIGHT = "hold:right";
constexpr std::string_view SEED = "seed";
constexpr std::string_view COMPOSE_EVERY = "compose-every";

bool same_event(const InputEvent& a, const InputEvent& b) {
    return a.type == b.type && a.key == b.key;
}

// The order of the events counts, as the game handles them in turn. Giving equal() both ends makes
// lists of different length unequal instead of reading past the shorter one.
bool same_input(const FrameInput& a, const FrameInput& b) {
    return a.held.left == b.held.left && a.held.right == b.held.right &&
           std::equal(a.events.begin(), a.events.end(), b.events.begin(), b.events.end(),
                      same_event);
}

std::string_view word_of(const InputEvent& event) {
    for (const auto& [word, known] : EVENT_WORDS) {
        if (same_event(event, known)) {
            return word;
        }
    }
    // A key without a word of its own is written as Other, so reading the text back gives
    // Key::Other and not the original key.
    return "Other";
}

// The words are views into the line, so they are valid only as long as the text behind it.
// Treating \r as a blank lets scripts with Windows line endings read the same.
std::vector<std::string_view> words_of(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t\r", at);
        // Nothing but blanks is left, so there is no further word.
        if (start == std::string_view::npos) {
            break;
        }
        // For the last word find_first_of() returns npos, the largest value, and min() turns that
        // into the end of the line.
        const std::size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

// Never returns, so the parser can go on after a check as if the line were good.
[[noreturn]] void bad_line(int number, std::string_view why) {
    throw std::invalid_argument("replay script line " + std::to_string(number) + ": " +
                                std::string(why));
}

template <class Number>
bool read_number(std::string_view word, Number& number) {
    // The whole word must be used up: "12" is read, while "12x" stops at the x and is refused. A
    // number too large for its type is refused through the error code.
    const auto [rest, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    return error == std::errc{} && rest == word.data() + word.size();
}

}  // namespace

// Reads settings first, then lines of a frame count with the words for those frames. "3 hold:left
// Space # go" means three frames, each with left held and a fresh press of Space. Blank and
// comment lines are skipped but still counted, so an error names the line as an editor shows it.
// The first bad line throws std::invalid_argument.
ReplayScript ReplayScript::parse(std::string_view text) {
    ReplayScript script;
    int number = 0;
    bool frames_begun = false;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // The last line may have no newline. Then end + 1 lies beyond the text, and min() keeps
        // the cut within it.
        text.remove_prefix(std::min(end + 1, text.size()));
        ++number;
        line = line.substr(0, std::min(line.find('#'), line.size()));
        const auto words = words_of(line);
        if (words.empty()) {
            continue;
        }
        if (words[0] == SEED || words[0] == COMPOSE_EVERY) {
            // Settings hold for the whole replay, so they are refused once a frame line has been
            // read, rather than seeming to take effect midway.
            if (frames_begun) {
                bad_line(number, "the settings come before the frames");
            }
            const bool seed = words[0] == SEED;
            int every = 0;
            // The word count is tested first, because words[1] exists only when there are two. A
            // compose-every of 0 or less is refused along with text that is no number.
            if (words.size() != 2 || (seed ? !read_number(words[1], script.seed)
                                           : !read_number(words[1], every) || every < 1)) {
                bad_line(number, seed ? "seed takes one whole number"
                                      : "compose-every takes one whole number from 1");
            }
            if (!seed) {
                script.compose_every = every;
            }
            continue;
        }
        std::int64_t count = 0;
        // then() would silently ignore a count below 1, so it is refused here, where the line can
        // still be named.
        if (!read_number(words[0], count) || count < 1) {
            bad_line(number, "a line starts with how many frames it lasts");
        }
        frames_begun = true;
        FrameInput input;
        for (std::size_t i = 1; i < words.size(); ++i) {
            const std::string_view word = words[i];
            if (word == HOLD_LEFT) {
                input.held.left = true;
                continue;
            }
            if (word == HOLD_RIGHT) {
                input.held.right = true;
                continue;
            }
            const auto known =
                std::find_if(std::begin(EVENT_WORDS), std::end(EVENT_WORDS),
                             [word](const EventWord& known) { return known.word == word; });
            if (known == std::end(EVENT_WORDS)) {
                bad_line(number, "unknown word \"" + std::string(word) + "\"");
            }
            input.events.push_back(known->event);
        }
        // Neighbouring lines with the same input become one run, so the text written later may
        // have fewer lines than the text read.
        script.then(count, input);
    }
    return script;
}

// Writes the form parse() reads. The settings must come first, as parse() refuses them after a
// frame line. Both are written even at their defaults, so the text does not depend on what the
// defaults are.
void ReplayScript::write(std::ostream& out) const {
    out << SEED << ' ' << seed << '\n';
    out << COMPOSE_EVERY << ' ' << compose_every << '\n';
    for (const auto& [count, input] : runs_) {
        out << count;
        if (input.held.left) {
            out << ' ' << HOLD_LEFT;
        }
        if (input.held.right) {
            out << ' ' << HOLD_RIGHT;
        }
        for (const InputEvent& event : input.events) {
            out << ' ' << word_of(event);
        }
        out << '\n';
    }
}

std::string ReplayScript::text() const {
    std::ostringstream out;
    write(out);
    return out.str();
}

// Adds frames at the end and returns the script, so calls can be chained. A count below 1 adds
// nothing.
ReplayScript& ReplayScript::then(std::int64_t count, const FrameInput& input) {
    if (count < 1) {
        return *this;
    }
    // Two frames and then three of the same input are kept as one run of five. Comparing scripts
    // run by run relies on this merging.
    if (!runs_.empty() && same_input(runs_.back().input, input)) {
        runs_.back().count += count;
    } else {
        runs_.push_back({count, input});
    }
    return *this;
}

// Each of the frames gets its own press event, which is not the same as holding the key down.
ReplayScript& ReplayScript::press(Key key, int count) {
    return then(count, FrameInput{{InputEvent::press(key)}, {}});
}

ReplayScript& ReplayScript::hold(HeldKeys held, int count) {
    return then(count, FrameInput{{}, held});
}

std::int64_t ReplayScript::frame_count() const {
    std::int64_t frames = 0;
    for (const Run& run : runs_) {
        frames += run.count;
    }
    return frames;
}

// Spells the runs out as one input per frame. A long replay makes a long list, so run_replay()
// walks the runs instead.
std::vector<FrameInput> ReplayScript::frames() const {
    std::vector<FrameInput> frames;
    for (const auto& [count, input] : runs_) {
        frames.insert(frames.end(), static_cast<std::size_t>(count), input);
    }
    return frames;
}

// Compares run by run without expanding them. This is enough because then() merges equal
// neighbours, so the same frames give the same runs however they were added.
bool ReplayScript::operator==(const ReplayScript& other) const {
    return seed == other.seed && compose_every == other.compose_every &&
           std::equal(runs_.begin(), runs_.end(), other.runs_.begin(), other.runs_.end(),
                      [](const Run& a, const Run& b) {
                          return a.count == b.count && same_input(a.input, b.input);
                      });
}

ReplayResult summarise(const Game& game) {
    const GameState& state = game.state();
    ReplayResult result;
    result.state = state.screen;
    result.running = game.running();
    result.counters = state.counters;
    result.all_sprites = state.all_sprites.size();
    result.aliens = state.aliens.size();
    result.player_bullets = state.player_bullets.size();
    result.alien_bullets = state.alien_bullets.size();
    result.blocks = state.shields.size();
    result.particles = state.particles.size();
    result.powerups = state.powerups.size();
    result.ufos = state.ufo_group.empty() ? 0 : 1;
    result.cues = cue_counts(game.sounds());
    result.state_digest = state_digest(state);
    result.sound_digest = sound_digest(game.sounds());
    result.frame_hash = frame_hash(game.surface());
    return result;
}

ReplayOptions checked_every_frame(std::function<void(std::int64_t, const std::string&)> fault) {
    // Made with the first frame, when there is a game to check.
    auto checker = std::make_shared<std::optional<GameChecker>>();
    ReplayOptions options;
    options.before_frame = [checker](const Game& game, const FrameInput& input) {
        if (!*checker) {
            checker->emplace(game.state());
        }
        (*checker)->before_frame(input);
    };
    options.after_frame = [checker, fault = std::move(fault)](const Game& game,
                                                              std::int64_t index) {
        for (const std::string& found : (*checker)->after_frame(game.state())) {
            fault(index, found);
        }
    };
    return options;
}

ReplayResult run_replay(const ReplayScript& script, const ReplayOptions& options) {
    return run_replay(script.seed, script, script.compose_every, options);
}

// The loop all replays go through. Each frame runs before_frame, advance, a composed picture if
// one is due, and then after_frame, so the last callback sees the finished frame. The seed and
// compose_every given here are used in place of the script's own.
ReplayResult run_replay(std::uint64_t seed, const ReplayScript& script, int compose_every,
                        const ReplayOptions& options) {
    const std::unique_ptr<Game> made =
        options.parts != nullptr ? std::make_unique<Game>(*options.parts, GameOptions{seed})
                                 : std::make_unique<Game>(GameOptions{seed});
    Game& game = *made;
    // At least 1, since the remainder below would otherwise divide by zero.
    const std::int64_t every = std::max(1, compose_every);
    // stop_after can shorten a replay but not lengthen it.
    const std::int64_t last =
        std::min(script.frame_count(), options.stop_after.value_or(script.frame_count()));
    std::int64_t index = 0;
    for (const auto& [count, input] : script.runs()) {
        // index runs on across the runs while i counts within one. Once index reaches last, the
        // remaining runs do no frames.
        for (std::int64_t i = 0; i < count && index < last; ++i, ++index) {
            if (options.before_frame) {
                options.before_frame(game, input);
            }
            game.advance(input);
            // Frames are counted from 1 here. With every at 4 and ten frames, the pictures are
            // made at index 3, 7 and 9; the final one makes the frame hash fit the final state.
            if ((index + 1) % every == 0 || index + 1 == last) {
                game.compose_frame();
            }
            if (options.after_frame) {
                options.after_frame(game, index);
            }
        }
    }
    // With no frames played the loop composed nothing, yet summarise() still hashes the screen.
    if (last == 0) {
        game.compose_frame();
    }
    return summarise(game);
}

std::string golden_record(const ReplayScript& script, const ReplayOptions& options) {
    std::ostringstream record;
    State last = STATE_START;
    ReplayOptions watching = options;
    watching.after_frame = [&](const Game& game, std::int64_t index) {
        if (options.after_frame) {
            options.after_frame(game, index);
        }
        if (game.state().screen != last) {
            last = game.state().screen;
            record << "# frame " << index << '\n' << golden_text(summarise(game));
        }
    };
    const ReplayResult end = run_replay(script, watching);
    record << "# the end\n" << golden_text(end);
    return record.str();
}

std::ostream& operator<<(std::ostream& out, const ReplayResult& r) {
    out << "state " << state_tag(r.state) << (r.running ? "" : " (quitting)");
    for (const auto& [word, member] : COUNTER_FIELDS) {
        out << ", " << word << ' ' << r.counters.*member;
    }
    out << "; sprites " << r.all_sprites << " (aliens " << r.aliens << ", player shots "
        << r.player_bullets << ", alien shots " << r.alien_bullets << ", blocks " << r.blocks
        << ", debris " << r.particles << ", power-ups " << r.powerups << ", ship " << r.ufos
        << "); state " << std::hex << r.state_digest << ", sounds " << r.sound_digest << ", frame "
        << r.frame_hash << std::dec;
    return out;
}

std::string golden_text(const ReplayResult& r) {
    std::ostringstream out;
    out << "state " << state_tag(r.state) << "\nrunning " << r.running << '\n';
    for (const auto& [word, member] : COUNTER_FIELDS) {
        out << word << ' ' << r.counters.*member << '\n';
    }
    out << "sprites " << r.all_sprites << "\naliens " << r.aliens << "\nplayer_shots "
        << r.player_bullets << "\nalien_shots " << r.alien_bullets << "\nblocks " << r.blocks
        << "\ndebris " << r.particles << "\npowerups " << r.powerups << "\nship " << r.ufos << '\n';
    for (std::size_t i = 0; i < r.cues.size(); ++i) {
        out << "cue " << cue_name(i) << ' ' << r.cues[i] << '\n';
    }
    out << std::hex << "state_digest " << r.state_digest << "\nsound_digest " << r.sound_digest
        << '\n';
    return out.str();
}
