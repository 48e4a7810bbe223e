// ALSA, SDL's audio driver on a machine without a sound server, prints its own
// diagnostics on standard error while it looks for a device: eight lines on a
// machine with no sound card, before SDL even reports the failure. libpulse (through
// ALSA's pulse plugin too) and PipeWire say their worries there while a driver
// starts. The game says what went wrong in its own one line, so those lines are
// dropped.

#include "system/SoundLibraries.h"

#include <alsa/asoundlib.h>

#include "linux/libraries/LibAsound.h"
#include "linux/process/QuietStderr.h"

namespace {

// ALSA's documented hook for its error output (snd_lib_error_set_handler).
void drop_message(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                  const char* /*format*/, ...) {}

}  // namespace

namespace sound_libraries {

// ALSA is the same library whether SDL loads it at run time or the game links it.
void quiet() {
    if (!LibAsound::available()) {
        return;  // no ALSA to speak
    }
    snd_lib_error_set_handler(drop_message);
}

void run_quietly(const std::function<void()>& step) {
    QuietStderr quiet;
    step();
}

}  // namespace sound_libraries
