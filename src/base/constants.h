#pragma once
// Screen and time constants and the three game-state tags.

#include <string_view>

inline constexpr int SCREEN_WIDTH = 800;
inline constexpr int SCREEN_HEIGHT = 600;
inline constexpr int FPS = 60;  // a frame is the unit of game time

enum class State { Start, Playing, GameOver };

inline constexpr State STATE_START = State::Start;
inline constexpr State STATE_PLAYING = State::Playing;
inline constexpr State STATE_GAMEOVER = State::GameOver;

// The tag a state is known by: "START", "PLAYING" or "GAMEOVER".
constexpr std::string_view state_tag(State state) {
    switch (state) {
        case State::Start:
            return "START";
        case State::Playing:
            return "PLAYING";
        case State::GameOver:
            return "GAMEOVER";
    }
    return "";
}
