// libFuzzer target: arbitrary bytes become a seed and a stream of frames of key
// presses, close requests and held arrows for a headless game, which is advanced
// (also after Q or a close request) and checked after every frame.
//
// Input: bytes 0-7 seed the game (little-endian, missing bytes are 0). Then each
// byte is one of:
//   0xxxxxhh  frames: hh is the held arrows (bit 0 left, bit 1 right), xxxxx how many
//             (0-15: 1 to 16 frames; 16-31: 32 to 512); the first of them carries
//             the events read since the last frames byte
//   1yyyyyyy  an event, y % 8: Space, Q, R, Left, Right, Other, Quit, or (7) compose
//             the next frame after advancing it
// A run stops after MAX_FRAMES frames; the last frame is always composed.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>

#include "Environment.h"
#include "GameChecker.h"
#include "core/Game.h"

namespace {

constexpr std::size_t SEED_BYTES = 8;
constexpr int MAX_FRAMES = 4000;

// What stays the same from game to game (SDL, the window, the fonts, the shared
// pictures), made once for the whole run: making them is most of what a new game
// costs, and none of it is the game's own.
std::unique_ptr<GameParts> parts;

void fail(const std::vector<std::string>& faults, int frame) {
    for (const std::string& fault : faults) {
        std::fprintf(stderr, "frame %d: %s\n", frame, fault.c_str());
    }
    std::abort();
}

class Driver {
public:
    explicit Driver(Game& game) : game_(game), checker_(game.state()) {}

    void frames(int count, HeldKeys held) {
        for (int i = 0; i < count && frames_run_ < MAX_FRAMES; ++i) {
            FrameInput input;
            input.held = held;
            if (i == 0) {
                input.events.swap(pending_);
            }
            run(input, i == 0 && compose_next_);
            if (i == 0) {
                compose_next_ = false;
            }
        }
    }

    void event(std::uint8_t code) {
        static constexpr InputEvent EVENTS[] = {
            InputEvent::press(Key::Space),
            InputEvent::press(Key::Q),
            InputEvent::press(Key::R),
            InputEvent::press(Key::Left),
            InputEvent::press(Key::Right),
            InputEvent::press(Key::Other),
            InputEvent::quit(),
        };
        if (code < std::size(EVENTS)) {
            pending_.push_back(EVENTS[code]);
        } else {
            compose_next_ = true;
        }
    }

    void finish() {
        if (!pending_.empty() || frames_run_ == 0) {
            frames(1, {});
        }
        game_.compose_frame();
    }

    bool full() const { return frames_run_ >= MAX_FRAMES; }

private:
    void run(const FrameInput& input, bool compose) {
        checker_.before_frame(input);
        game_.advance(input);
        if (compose) {
            game_.compose_frame();
        }
        const std::vector<std::string> faults = checker_.after_frame(game_.state());
        if (!faults.empty()) {
            fail(faults, frames_run_);
        }
        ++frames_run_;
    }

    Game& game_;
    GameChecker checker_;
    std::vector<InputEvent> pending_;
    bool compose_next_ = false;
    int frames_run_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    test_environment::set("SDL_VIDEODRIVER", "dummy");
    test_environment::set("SDL_AUDIODRIVER", "dummy");
    parts = std::make_unique<GameParts>(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    std::uint64_t seed = 0;
    for (std::size_t i = 0; i < SEED_BYTES && i < bytes.size(); ++i) {
        seed |= std::uint64_t{bytes[i]} << (8 * i);
    }
    // A new game for every input, started as the program starts one, so that what an
    // input does hangs on that input alone and nothing of an earlier input's game can
    // carry over; only the parts that no game changes are shared. Silent, because
    // closing an audio output waits out its last buffer.
    Game game(*parts, GameOptions{.seed = seed, .silent = true});
    Driver driver(game);
    for (std::size_t i = SEED_BYTES; i < bytes.size() && !driver.full(); ++i) {
        const std::uint8_t byte = bytes[i];
        if (byte & 0x80) {
            driver.event((byte & 0x7F) % 8);
        } else {
            const int amount = (byte >> 2) & 0x1F;
            const int count = amount < 16 ? amount + 1 : (amount - 15) * 32;
            driver.frames(count, HeldKeys{(byte & 1) != 0, (byte & 2) != 0});
        }
    }
    driver.finish();
    return 0;
}
