#include "platform/system/linux/sound/AlsaMessages.h"

#include <alsa/asoundlib.h>

#include "platform/system/linux/libraries/LibAsound.h"

namespace {

// ALSA's documented hook for its error output (snd_lib_error_set_handler).
void drop_message(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                  const char* /*format*/, ...) {}

}  // namespace

void silence_alsa_messages() {
    if (!LibAsound::available()) {
        return;  // no ALSA to speak
    }
    snd_lib_error_set_handler(drop_message);
}
