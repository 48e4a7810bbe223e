// The sound libraries say nothing on standard error of their own.

#include "platform/system/SoundLibraries.h"

namespace sound_libraries {

void quiet() {}

void run_quietly(const std::function<void()>& step) {
    step();
}

}  // namespace sound_libraries
