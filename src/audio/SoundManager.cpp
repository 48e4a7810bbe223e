#include "audio/SoundManager.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "audio/SoundSynth.h"
#include "audio/WavWriter.h"

void SoundManager::FreeChunk::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

SoundManager::SoundManager(Random& random, const AudioOutput& output)
    : noise_(static_cast<std::uint64_t>(random.real() * 0x1p53)) {
    // Made before audio starts, in a fixed order, so the noise is the same whether
    // or not there is anything to play it on. Only the explosion draws; the tones are
    // the same for every game, so they are synthesised once per process.
    static const std::array<std::vector<std::int16_t>, SOUND_EFFECTS.size()> tones = [] {
        std::array<std::vector<std::int16_t>, SOUND_EFFECTS.size()> made;
        Random unused(0);
        for (const Sound sound : SOUND_EFFECTS) {
            if (sound != Sound::Explosion) {
                made[sound_index(sound)] = synthesise_effect(sound, unused);
            }
        }
        return made;
    }();
    for (const Sound sound : SOUND_EFFECTS) {
        samples_[sound_index(sound)] = sound == Sound::Explosion ? synthesise_effect(sound, noise_)
                                                                 : tones[sound_index(sound)];
    }
    switch (output.state) {
        case AudioOutput::State::Open:
            break;
        case AudioOutput::State::Silent:
            enabled_ = false;
            return;
        case AudioOutput::State::Failed:
            _disable(output.failure.c_str());
            return;
    }
    for (const Sound sound : SOUND_EFFECTS) {
        Chunk chunk = _load_sound(samples(sound));
        if (!chunk) {
            // The effects made so far stay, but a disabled player never plays them.
            _disable(Mix_GetError());
            return;
        }
        sounds_[sound_index(sound)] = std::move(chunk);
    }
}

SoundManager::~SoundManager() = default;

void SoundManager::play(Sound sound) {
    ++requests_[sound_index(sound)];
    if (!enabled_) {
        return;
    }
    // With every channel busy the mixer refuses; that shot is simply not heard.
    Mix_PlayChannel(-1, sounds_[sound_index(sound)].get(), 0);
}

SoundManager::Chunk SoundManager::_load_sound(const std::vector<std::int16_t>& samples) {
    const std::vector<std::uint8_t> image = write_wav(samples, SOUND_SAMPLE_RATE, SOUND_CHANNELS);
    // The mixer decodes the image into a buffer of its own (converted to the output's
    // format), so our image can go as soon as the chunk is loaded.
    SDL_RWops* source = SDL_RWFromConstMem(image.data(), static_cast<int>(image.size()));
    return Chunk(Mix_LoadWAV_RW(source, 1));
}

void SoundManager::_disable(const char* error) {
    std::printf("Audio Initialization Failed: %s\n", error);
    std::fflush(stdout);
    enabled_ = false;
}
