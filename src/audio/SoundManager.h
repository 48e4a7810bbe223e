#pragma once
// The sound player: synthesises the five effects into memory at start-up, opens
// the audio output once and plays them by name. When audio cannot start it says
// so in one line on standard output and the game plays on silent.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Random.h"

struct Mix_Chunk;

class SoundManager {
public:
    // Never fails: a failure turns the player off.
    explicit SoundManager(Random& random);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Starts the named effect once on a free channel; nothing when disabled or unknown.
    void play(std::string_view key);
    bool enabled() const { return enabled_; }
    // How often an effect was asked for, heard or not: the rules' record of what they
    // played, for tests and replays.
    int requests(std::string_view key) const;
    // The samples of a named effect as synthesised at start-up, also when audio
    // could not start; empty for a name that is not an effect.
    const std::vector<std::int16_t>& samples(std::string_view key) const;

private:
    using Chunk = std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)>;

    // What this player started of the platform's audio, stopped again in reverse
    // order when it goes. Declared before the effects, so every chunk is freed
    // while the mixer is still open.
    struct AudioSession {
        AudioSession() = default;
        ~AudioSession();
        AudioSession(const AudioSession&) = delete;
        AudioSession& operator=(const AudioSession&) = delete;
        bool subsystem_started = false;
        bool mixer_open = false;
    };

    static Chunk _load_sound(const std::vector<std::int16_t>& samples);
    void _disable(const char* error);

    // The explosion's noise comes from a source of its own, seeded from the game's
    // with one draw whether or not audio starts: a seeded game then plays the same
    // with sound, silent, or on a machine without an audio device.
    Random noise_;
    std::map<std::string, std::vector<std::int16_t>, std::less<>> samples_;
    AudioSession session_;
    std::map<std::string, Chunk, std::less<>> sounds_;
    bool enabled_ = true;
    std::map<std::string, int, std::less<>> requests_;
};
