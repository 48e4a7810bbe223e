#pragma once
// The audio output for the life of the process: SDL's audio and the mixer opened
// once, with the sound libraries kept quiet while they start, and closed again in
// reverse order. Never fails: what went wrong is kept, for the sound player's line.

#include "base/AudioOutput.h"

class AudioDevice {
public:
    // Opens the output for signed 16-bit samples at the given rate and channels.
    // Without `open` the output is left alone: for runs that make game after game and
    // hear none of them, since closing an output waits out its last buffer.
    AudioDevice(bool open, int sample_rate, int channels);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    const AudioOutput& output() const { return output_; }

private:
    void fail(const char* error);

    bool subsystem_started_ = false;
    bool mixer_open_ = false;
    AudioOutput output_;
};
