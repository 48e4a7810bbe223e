#pragma once
// A seeded walk through every road of the game, for tests that run several games
// side by side and compare what they show: play with shots (Space every seventh
// frame) and random held arrows, a wave cleared at once (frame 300), a lost life
// (450), a lost game (700), the end screen, back to the title with R (750), a while
// on the title and into the next game (840). Whatever the
// script does to a game by hand it does to every game it is given, alike.

#include <initializer_list>

#include "GameHarness.h"

class TourScript {
public:
    static constexpr int FRAMES = 3000;
    static constexpr int TITLE_FRAMES = 120;

    explicit TourScript(std::uint64_t seed = 5) : random_(seed) {}

    // This frame's input; first lays out by hand what the script does at it.
    FrameInput frame(int frame, std::initializer_list<GameHarness*> games);

private:
    Random random_;
};
