#include "platform/system/linux/AlsaMessages.h"

#include <alsa/asoundlib.h>

namespace {

// ALSA's documented hook for its error output (snd_lib_error_set_handler).
void drop_message(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                  const char* /*format*/, ...) {}

}  // namespace

void silence_alsa_messages() {
    snd_lib_error_set_handler(drop_message);
}
