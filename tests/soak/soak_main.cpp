// The soak: the real game played headless for a million frames by a bot, every
// frame checked, and a tally at the end of what the play went through.
//
//     kryndal_soak [--frames N] [--seed S] [--compose-every K] [--record FILE]
//
// On a fault it writes the whole input so far as a replay script, seed and
// composing included (to FILE, or to soak-failure.replay): composing changes none
// of the play, only which frames are drawn along the way. kryndal_replay plays it
// back and can stop at any frame. The input is not kept while the soak runs,
// however long: the bot and the game are both seeded, so after a fault the same
// play is run again up to the last frame, and only then written down. The soak's
// memory stays flat.

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "Environment.h"
#include "GameChecker.h"
#include "Replay.h"
#include "SoakBot.h"
#include "SoakTally.h"

namespace {

struct Settings {
    std::int64_t frames = 1'000'000;
    std::uint64_t seed = 1;
    int compose_every = 50;
    std::string record = "soak-failure.replay";
};

Settings read_settings(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--frames") {
            settings.frames = std::stoll(value);
        } else if (name == "--seed") {
            settings.seed = std::stoull(value);
        } else if (name == "--compose-every") {
            settings.compose_every = std::max(1, std::stoi(value));
        } else if (name == "--record") {
            settings.record = value;
        } else {
            std::cerr << "unknown option " << name << "\n";
            std::exit(2);
        }
    }
    return settings;
}

std::uint64_t bot_seed(const Settings& settings) {
    return settings.seed * 7919 + 1;
}

// Plays the soak's game again from the start, with the same seeds, up to and
// including frame `last`, and writes its input as a replay script.
void record_replay(const Settings& settings, std::int64_t last, std::ostream& out) {
    Game game(GameOptions{settings.seed});
    SoakBot bot(bot_seed(settings));
    ReplayScript log;
    log.seed = settings.seed;
    log.compose_every = settings.compose_every;
    for (std::int64_t frame = 0; frame <= last; ++frame) {
        const FrameInput input = bot.next(game.state());
        log.then(1, input);
        game.advance(input);
        if ((frame + 1) % settings.compose_every == 0) {
            game.compose_frame();
        }
    }
    log.write(out);
}

struct Outcome {
    std::int64_t faults = 0;
    std::int64_t last_frame = -1;      // the last frame played
    std::vector<const char*> missing;  // what the play never went through
};

// The soak itself: plays, checks every frame, prints the faults and the tally.
Outcome soak(const Settings& settings) {
    Game game(GameOptions{settings.seed});
    GameChecker checker(game.state());
    SoakTally tally(game.state());
    SoakBot bot(bot_seed(settings));

    constexpr int MOST_FAULTS_SHOWN = 20;
    Outcome outcome;
    const auto started = std::chrono::steady_clock::now();
    for (std::int64_t frame = 0; frame < settings.frames; ++frame) {
        outcome.last_frame = frame;
        const FrameInput input = bot.next(game.state());
        checker.before_frame(input);
        game.advance(input);
        if ((frame + 1) % settings.compose_every == 0) {
            game.compose_frame();
        }
        for (const std::string& fault : checker.after_frame(game.state())) {
            if (++outcome.faults <= MOST_FAULTS_SHOWN) {
                std::cout << "FAULT at frame " << frame << " (wave " << game.state().counters.wave
                          << ", state " << state_tag(game.state().screen) << "): " << fault << "\n";
            }
        }
        tally.observe(game.state(), checker.new_game_started());
        if (!game.running()) {
            std::cout << "FAULT at frame " << frame << ": the game stopped running\n";
            ++outcome.faults;
            break;
        }
        if (outcome.faults >= MOST_FAULTS_SHOWN) {
            break;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    tally.print(std::cout);
    std::cout << "frames per second:    " << static_cast<std::int64_t>(settings.frames / seconds)
              << " (" << seconds << " s)\n";
    for (const char* what : tally.missing()) {
        outcome.missing.push_back(what);
    }
    return outcome;
}

}  // namespace

int main(int argc, char** argv) {
    // Headless unless the environment names other drivers.
    test_environment::set("SDL_VIDEODRIVER", "dummy", false);
    test_environment::set("SDL_AUDIODRIVER", "dummy", false);
    const Settings settings = read_settings(argc, argv);
    std::cout << "soak: " << settings.frames << " frames, seed " << settings.seed << ", every "
              << settings.compose_every << "th frame composed\n";

    // The soak's game is gone before the replay's is made: one game at a time owns
    // the platform.
    const Outcome outcome = soak(settings);
    bool ok = outcome.faults == 0;
    if (!ok) {
        std::ofstream out(settings.record);
        record_replay(settings, outcome.last_frame, out);
        std::cout << outcome.faults << " faults; the input up to the first ones is in "
                  << settings.record << " (play it back with kryndal_replay " << settings.record
                  << ")\n";
    }
    for (const char* what : outcome.missing) {
        std::cout << "NEVER HAPPENED: " << what << "\n";
        ok = false;
    }
    std::cout << (ok ? "soak passed\n" : "soak FAILED\n");
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
