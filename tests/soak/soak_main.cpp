// The soak: the real game played headless for a million frames by a bot, every
// frame checked, and a tally at the end of what the play went through.
//
//     kryndal_soak [--frames N] [--seed S] [--compose-every K] [--record FILE]
//
// On a fault it writes the whole input so far as a replay script, seed and
// composing included (to FILE, or to soak-failure.replay); kryndal_replay plays it
// back and can stop at any frame.

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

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

}  // namespace

int main(int argc, char** argv) {
    // Headless unless the environment names other drivers.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const Settings settings = read_settings(argc, argv);
    std::cout << "soak: " << settings.frames << " frames, seed " << settings.seed << ", every "
              << settings.compose_every << "th frame composed\n";

    Game game(GameOptions{settings.seed});
    GameChecker checker(game);
    SoakTally tally(game);
    SoakBot bot(settings.seed * 7919 + 1);
    // The bot's input, run-length coded, so a failing soak can be replayed exactly.
    ReplayScript log;
    log.seed = settings.seed;
    log.compose_every = settings.compose_every;

    constexpr int MOST_FAULTS_SHOWN = 20;
    std::int64_t faults = 0;
    const auto started = std::chrono::steady_clock::now();
    for (std::int64_t frame = 0; frame < settings.frames; ++frame) {
        const FrameInput input = bot.next(game);
        log.then(1, input);
        checker.before_frame(input);
        game.advance(input);
        if ((frame + 1) % settings.compose_every == 0) {
            game.compose_frame();
        }
        for (const std::string& fault : checker.after_frame(game)) {
            if (++faults <= MOST_FAULTS_SHOWN) {
                std::cout << "FAULT at frame " << frame << " (wave " << game.wave << ", state "
                          << state_tag(game.state) << "): " << fault << "\n";
            }
        }
        tally.observe(game, checker.new_game_started());
        if (!game.running()) {
            std::cout << "FAULT at frame " << frame << ": the game stopped running\n";
            ++faults;
            break;
        }
        if (faults >= MOST_FAULTS_SHOWN) {
            break;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    tally.print(std::cout);
    std::cout << "frames per second:    " << static_cast<std::int64_t>(settings.frames / seconds)
              << " (" << seconds << " s)\n";

    bool ok = faults == 0;
    if (!ok) {
        std::ofstream out(settings.record);
        log.write(out);
        std::cout << faults << " faults; the input up to the first ones is in " << settings.record
                  << " (play it back with kryndal_replay " << settings.record << ")\n";
    }
    for (const char* what : tally.missing()) {
        std::cout << "NEVER HAPPENED: " << what << "\n";
        ok = false;
    }
    std::cout << (ok ? "soak passed\n" : "soak FAILED\n");
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
