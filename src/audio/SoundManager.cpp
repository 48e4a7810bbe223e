#include "audio/SoundManager.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <vector>

#include "audio/SoundSynth.h"
#include "platform/AlsaMessages.h"
#include "platform/QuietStderr.h"
#include "platform/Watchdog.h"
#include "platform/WavWriter.h"

namespace {

constexpr int SOUND_CHANNELS = 1;
// About 23 ms of output per mixer buffer: short enough that a shot is heard with
// its key press, long enough not to stutter on a busy desktop.
constexpr int MIXER_BUFFER_SAMPLES = 1024;

}  // namespace

SoundManager::AudioSession::~AudioSession() {
    if (mixer_open) {
        Mix_CloseAudio();
    }
    if (subsystem_started) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SoundManager::FreeChunk::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

SoundManager::SoundManager(Random& random, bool open_output)
    : noise_(static_cast<std::uint64_t>(random.real() * 0x1p53)) {
    // Made before audio starts, in a fixed order, so the noise is the same whether
    // or not there is anything to play it on.
    for (const Sound sound : SOUND_EFFECTS) {
        samples_[sound_index(sound)] = synthesise_effect(sound, noise_);
    }
    if (!open_output) {
        enabled_ = false;
        return;
    }
    // The game's platform starts only video and events; audio is ours to start.
    // Whatever fails is said once, in our own line, not in the driver's.
    silence_alsa_messages();
    const bool opened = _open_audio();
    Watchdog::waiting_for("the fonts to load");
    if (!opened) {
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

bool SoundManager::_open_audio() {
    Watchdog::waiting_for("the sound server to answer");
    // libpulse (through ALSA's pulse plugin too) and PipeWire say their worries on
    // standard error while a driver starts: a runtime directory not ours, a missing
    // configuration file, memory they could not map.
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        _disable(SDL_GetError());
        return false;
    }
    session_.subsystem_started = true;
    if (Mix_OpenAudio(SOUND_SAMPLE_RATE, AUDIO_S16LSB, SOUND_CHANNELS, MIXER_BUFFER_SAMPLES) != 0) {
        _disable(Mix_GetError());
        return false;
    }
    session_.mixer_open = true;
    return true;
}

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
