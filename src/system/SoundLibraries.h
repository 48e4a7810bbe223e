#pragma once
// The sound libraries kept from talking on standard error: our own line says what
// failed.

#include <functional>

namespace sound_libraries {

// Before the sound output is opened: the sound libraries' own messages are turned off.
void quiet();
// Runs one start-up step of a library that may talk on standard error (a sound
// driver) with its words kept back.
void run_quietly(const std::function<void()>& step);

}  // namespace sound_libraries
