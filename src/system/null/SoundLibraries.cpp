// The sound libraries say nothing on standard error of their own.

#include "system/SoundLibraries.h"

void sound_libraries::quiet() {}

void sound_libraries::run_quietly(const std::function<void()>& step) {
    step();
}
