#pragma once
// Screen and time constants and the three game-state tags.

#include <string_view>

inline constexpr int SCREEN_WIDTH = 800;
inline constexpr int SCREEN_HEIGHT = 600;
inline constexpr int FPS = 60;  // a frame is the unit of game time

// Scoped, so a state never turns into a number unasked; its tags are brought out
// here under the same names, so the game names them in one way only. (Constants
// rather than `using enum`, which GCC 10, the portable build's compiler, lacks.)
enum class State { STATE_START, STATE_PLAYING, STATE_GAMEOVER };
inline constexpr State STATE_START = State::STATE_START;
inline constexpr State STATE_PLAYING = State::STATE_PLAYING;
inline constexpr State STATE_GAMEOVER = State::STATE_GAMEOVER;

// The tag a state is known by: "START", "PLAYING" or "GAMEOVER".
constexpr std::string_view state_tag(State state) {
    switch (state) {
        case STATE_START:
            return "START";
        case STATE_PLAYING:
            return "PLAYING";
        case STATE_GAMEOVER:
            return "GAMEOVER";
    }
    return "";
}
