#pragma once
// How the sound output stands when the sound player is made: open, left closed on
// purpose (a silent game), or failed to open, with the words saying why.

#include <string>

struct AudioOutput {
    enum class State { Open, Silent, Failed };
    State state = State::Silent;
    std::string failure;  // when Failed
};
