#include "audio/SoundManager.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <vector>

#include "audio/SoundSynth.h"
#include "platform/AlsaMessages.h"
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

SoundManager::SoundManager(Random& random)
    : noise_(static_cast<std::uint64_t>(random.real() * 0x1p53)) {
    // The game's platform starts only video and events; audio is ours to start.
    // Whatever fails is said once, in our own line, not in the driver's.
    silence_alsa_messages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        _disable(SDL_GetError());
        return;
    }
    session_.subsystem_started = true;
    if (Mix_OpenAudio(SOUND_SAMPLE_RATE, AUDIO_S16LSB, SOUND_CHANNELS, MIXER_BUFFER_SAMPLES) != 0) {
        _disable(Mix_GetError());
        return;
    }
    session_.mixer_open = true;
    for (const std::string_view name : SOUND_EFFECTS) {
        Chunk chunk = _create_sound(name);
        if (!chunk) {
            // The effects made so far stay, but a disabled player never plays them.
            _disable(Mix_GetError());
            return;
        }
        sounds_.emplace(std::string(name), std::move(chunk));
    }
}

SoundManager::~SoundManager() = default;

void SoundManager::play(std::string_view key) {
    if (auto counted = requests_.find(key); counted != requests_.end()) {
        ++counted->second;
    } else {
        requests_.emplace(std::string(key), 1);
    }
    if (!enabled_) {
        return;
    }
    const auto found = sounds_.find(key);
    if (found == sounds_.end()) {
        return;
    }
    // With every channel busy the mixer refuses; that shot is simply not heard.
    Mix_PlayChannel(-1, found->second.get(), 0);
}

int SoundManager::requests(std::string_view key) const {
    const auto counted = requests_.find(key);
    return counted == requests_.end() ? 0 : counted->second;
}

SoundManager::Chunk SoundManager::_create_sound(std::string_view type) {
    const std::vector<std::int16_t> samples = synthesise_effect(type, noise_);
    const std::vector<std::uint8_t> image = write_wav(samples, SOUND_SAMPLE_RATE, SOUND_CHANNELS);
    // The mixer decodes the image into a buffer of its own (converted to the output's
    // format), so our image can go as soon as the chunk is loaded.
    SDL_RWops* source = SDL_RWFromConstMem(image.data(), static_cast<int>(image.size()));
    return Chunk(Mix_LoadWAV_RW(source, 1), Mix_FreeChunk);
}

void SoundManager::_disable(const char* error) {
    std::printf("Audio Initialization Failed: %s\n", error);
    std::fflush(stdout);
    enabled_ = false;
}
