// A developer's tool, not part of the game: plays a replay script headless, every
// frame checked, and prints where the game ended. A soak failure or a golden
// replay can be played back with it and stopped at any frame to look closer.
//
//     kryndal_replay FILE [--frames N] [--every K] [--result]
//
// --frames N stops after the first N frames; --every K also prints the game's
// counters after every K-th frame; --result prints only what a golden replay keeps
// (tests/replay/golden/NAME.result): the game at every change of state and at the end. The exit
// status is 1 when the checker found a fault, 2 when the script cannot be read.

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Environment.h"
#include "Replay.h"

namespace {

struct Settings {
    std::string file;
    std::optional<std::int64_t> frames;
    std::int64_t every = 0;
    bool result_only = false;
};

[[noreturn]] void usage(std::string_view why) {
    std::cerr << "kryndal_replay: " << why
              << "\nusage: kryndal_replay FILE [--frames N] [--every K] [--result]\n";
    std::exit(2);
}

std::int64_t whole_number(std::string_view option, const char* value) {
    try {
        std::size_t used = 0;
        const std::int64_t number = std::stoll(value, &used);
        if (used == std::string_view(value).size() && number >= 0) {
            return number;
        }
    } catch (const std::exception&) {
    }
    usage(std::string(option) + " takes a whole number");
}

Settings read_settings(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if ((word == "--frames" || word == "--every") && i + 1 < argc) {
            const std::int64_t number = whole_number(word, argv[++i]);
            if (word == "--frames") {
                settings.frames = number;
            } else {
                settings.every = number;
            }
        } else if (word == "--result") {
            settings.result_only = true;
        } else if (!word.starts_with("--") && settings.file.empty()) {
            settings.file = word;
        } else {
            usage("unexpected \"" + std::string(word) + "\"");
        }
    }
    if (settings.file.empty()) {
        usage("no script given");
    }
    return settings;
}

}  // namespace

int main(int argc, char** argv) {
    test_environment::set("SDL_VIDEODRIVER", "dummy", false);
    test_environment::set("SDL_AUDIODRIVER", "dummy", false);
    const Settings settings = read_settings(argc, argv);

    std::ifstream in(settings.file);
    if (!in) {
        usage("cannot read " + settings.file);
    }
    std::ostringstream text;
    text << in.rdbuf();
    ReplayScript script;
    try {
        script = ReplayScript::parse(text.str());
    } catch (const std::invalid_argument& error) {
        usage(settings.file + ": " + error.what());
    }
    std::ostream& report = settings.result_only ? std::cerr : std::cout;
    report << settings.file << ": " << script.frame_count() << " frames, seed " << script.seed
           << ", every " << script.compose_every << "th frame composed\n";

    int faults = 0;
    ReplayOptions options = checked_every_frame([&](std::int64_t index, const std::string& fault) {
        ++faults;
        report << "FAULT at frame " << index << ": " << fault << "\n";
    });
    options.stop_after = settings.frames;
    options.after_frame = [&, check = options.after_frame](const Game& game, std::int64_t index) {
        check(game, index);
        if (settings.every > 0 && (index + 1) % settings.every == 0) {
            report << "after frame " << index << ": " << summarise(game) << "\n";
        }
    };
    if (settings.result_only) {
        std::cout << golden_record(script, options);
    } else {
        const ReplayResult result = run_replay(script, options);
        std::cout << golden_text(result) << "frame_hash " << std::hex << result.frame_hash
                  << std::dec << "\n";
    }
    if (faults > 0) {
        report << faults << " faults\n";
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
