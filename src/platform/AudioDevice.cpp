#include "platform/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "system/SoundLibraries.h"
#include "system/Watchdog.h"

namespace {

// About 23 ms of output per mixer buffer: short enough that a shot is heard with
// its key press, long enough not to stutter on a busy desktop.
constexpr int MIXER_BUFFER_SAMPLES = 1024;

}  // namespace

AudioDevice::AudioDevice(bool open, int sample_rate, int channels) {
    if (!open) {
        return;
    }
    // The game's platform starts only video and events; audio is started here.
    // Whatever fails is said once, in the sound player's line, not in the driver's.
    sound_libraries::quiet();
    Watchdog::waiting_for("the sound server to answer");
    // libpulse (through ALSA's pulse plugin too) and PipeWire say their worries on
    // standard error while a driver starts: a runtime directory not ours, a missing
    // configuration file, memory they could not map.
    sound_libraries::run_quietly([&] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            fail(SDL_GetError());
            return;
        }
        subsystem_started_ = true;
        if (Mix_OpenAudio(sample_rate, AUDIO_S16LSB, channels, MIXER_BUFFER_SAMPLES) != 0) {
            fail(Mix_GetError());
            return;
        }
        mixer_open_ = true;
        output_.state = AudioOutput::State::Open;
    });
    Watchdog::waiting_for("the fonts to load");
}

AudioDevice::~AudioDevice() {
    if (mixer_open_) {
        Mix_CloseAudio();
    }
    if (subsystem_started_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioDevice::fail(const char* error) {
    output_ = {AudioOutput::State::Failed, error};
}
