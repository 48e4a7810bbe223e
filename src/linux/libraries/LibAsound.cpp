#include "linux/libraries/LibAsound.h"

#include "linux/libraries/SharedLibrary.h"

const SharedLibrary& LibAsound::library() {
    static const SharedLibrary library(SONAME);
    return library;
}

bool LibAsound::available() {
    return library().loaded();
}

// The library's function the game calls, defined here and hidden inside the game,
// so that nothing else in the process (SDL's own libasound) is handed it in place of
// the library's.
#pragma GCC visibility push(hidden)
#include <alsa/asoundlib.h>

extern "C" {

int snd_lib_error_set_handler(snd_lib_error_handler_t handler) {
    return KRYNDAL_REAL(LibAsound::library(), snd_lib_error_set_handler)(handler);
}

}  // extern "C"
#pragma GCC visibility pop
