#pragma once
// libasound (ALSA), opened when the game first quiets it: without it the game's
// sound goes through whatever else SDL finds (PulseAudio, PipeWire), or there is none.

class SharedLibrary;

class LibAsound {
public:
    static constexpr const char* SONAME = "libasound.so.2";
    // Whether the library is installed; opens it at the first call.
    static bool available();
    static const SharedLibrary& library();
};
