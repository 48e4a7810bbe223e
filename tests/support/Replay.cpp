#include "Replay.h"

#include <charconv>
#include <ostream>
#include <stdexcept>

#include "FrameHash.h"

namespace {

struct EventWord {
    std::string_view word;
    InputEvent event;
};

constexpr EventWord EVENT_WORDS[] = {
    {"Space", InputEvent::press(Key::Space)},
    {"R", InputEvent::press(Key::R)},
    {"Q", InputEvent::press(Key::Q)},
    {"Left", InputEvent::press(Key::Left)},
    {"Right", InputEvent::press(Key::Right)},
    {"Other", InputEvent::press(Key::Other)},
    {"Quit", InputEvent::quit()},
};

std::vector<std::string_view> words_of(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

[[noreturn]] void bad_line(int number, std::string_view why) {
    throw std::invalid_argument("replay script line " + std::to_string(number) + ": " +
                                std::string(why));
}

}  // namespace

ReplayScript ReplayScript::parse(std::string_view text) {
    ReplayScript script;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        ++number;
        line = line.substr(0, std::min(line.find('#'), line.size()));
        const auto words = words_of(line);
        if (words.empty()) {
            continue;
        }
        int count = 0;
        const auto [rest, error] =
            std::from_chars(words[0].data(), words[0].data() + words[0].size(), count);
        if (error != std::errc{} || rest != words[0].data() + words[0].size() || count < 1) {
            bad_line(number, "a line starts with how many frames it lasts");
        }
        FrameInput input;
        for (std::size_t i = 1; i < words.size(); ++i) {
            const std::string_view word = words[i];
            if (word == "hold:left") {
                input.held.left = true;
                continue;
            }
            if (word == "hold:right") {
                input.held.right = true;
                continue;
            }
            bool known = false;
            for (const auto& [name, event] : EVENT_WORDS) {
                if (word == name) {
                    input.events.push_back(event);
                    known = true;
                }
            }
            if (!known) {
                bad_line(number, "unknown word \"" + std::string(word) + "\"");
            }
        }
        script.then(count, input);
    }
    return script;
}

ReplayScript& ReplayScript::then(int count, const FrameInput& input) {
    for (int i = 0; i < count; ++i) {
        frames_.push_back(input);
    }
    return *this;
}

ReplayScript& ReplayScript::press(Key key, int count) {
    return then(count, FrameInput{{InputEvent::press(key)}, {}});
}

ReplayScript& ReplayScript::hold(HeldKeys held, int count) {
    return then(count, FrameInput{{}, held});
}

ReplayResult summarise(const Game& game) {
    ReplayResult result;
    static_cast<GameCounters&>(result) = GameCounters::of(game);
    result.running = game.running();
    result.all_sprites = game.all_sprites.size();
    result.aliens = game.aliens.size();
    result.player_bullets = game.player_bullets.size();
    result.alien_bullets = game.alien_bullets.size();
    result.shields = game.shields.size();
    result.particles = game.particles.size();
    result.powerups = game.powerups.size();
    result.ufos = game.ufo_group.empty() ? 0 : 1;
    result.frame_hash = frame_hash(game.screen);
    return result;
}

ReplayResult run_replay(std::uint64_t seed, const ReplayScript& script,
                        const ReplayOptions& options) {
    Game game(GameOptions{seed});
    const auto& frames = script.frames();
    const std::size_t every = static_cast<std::size_t>(std::max(1, options.compose_every));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        game.advance(frames[i]);
        if ((i + 1) % every == 0 || i + 1 == frames.size()) {
            game.compose_frame();
        }
        if (options.after_frame) {
            options.after_frame(game, i);
        }
    }
    if (frames.empty()) {
        game.compose_frame();
    }
    return summarise(game);
}

std::ostream& operator<<(std::ostream& out, const ReplayResult& r) {
    out << "state " << state_tag(r.state) << (r.running ? "" : " (quitting)") << ", score "
        << r.score << ", lives " << r.lives << ", wave " << r.wave << ", shots " << r.total_shots
        << ", hits " << r.total_hits << ", ships " << r.ufos_destroyed << ", best " << r.high_score
        << "; sprites " << r.all_sprites << " (aliens " << r.aliens << ", player shots "
        << r.player_bullets << ", alien shots " << r.alien_bullets << ", blocks " << r.shields
        << ", debris " << r.particles << ", power-ups " << r.powerups << ", ship " << r.ufos
        << "); frame " << std::hex << r.frame_hash << std::dec;
    return out;
}
