#pragma once
// The sound player: synthesises the five effects into memory at start-up, loads
// them into the audio output the platform opened and plays them on cue. When audio
// could not start it says so in one line on standard output and the game plays on
// silent.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/Sound.h"
#include "base/AudioOutput.h"
#include "base/Random.h"

struct Mix_Chunk;

class SoundManager {
public:
    // Never fails: a failure turns the player off. With a silent output the effects
    // are made just the same, from the same draw, but nothing is ever played or said.
    // An open output must outlive the player.
    SoundManager(Random& random, const AudioOutput& output);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Starts the effect once on a free channel; nothing when disabled.
    void play(Sound sound);
    bool enabled() const { return enabled_; }
    // How often an effect was asked for, heard or not: the rules' record of what they
    // played, for tests and replays.
    int requests(Sound sound) const { return requests_[sound_index(sound)]; }
    // The samples of an effect as synthesised at start-up, also when audio could
    // not start.
    const std::vector<std::int16_t>& samples(Sound sound) const {
        return samples_[sound_index(sound)];
    }

private:
    struct FreeChunk {
        void operator()(Mix_Chunk* chunk) const;
    };
    using Chunk = std::unique_ptr<Mix_Chunk, FreeChunk>;

    static Chunk _load_sound(const std::vector<std::int16_t>& samples);
    void _disable(const char* error);

    // The explosion's noise comes from a source of its own, seeded from the game's
    // with one draw whether or not audio starts: a seeded game then plays the same
    // with sound, silent, or on a machine without an audio device.
    Random noise_;
    std::array<std::vector<std::int16_t>, SOUND_EFFECTS.size()> samples_;
    std::array<Chunk, SOUND_EFFECTS.size()> sounds_;
    bool enabled_ = true;
    std::array<int, SOUND_EFFECTS.size()> requests_{};
};
