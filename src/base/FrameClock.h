#pragma once
// Holds the main loop to at most a given number of frames per second by sleeping
// until each frame's deadline. Deadlines are spaced exactly 1/fps apart, so the rate
// does not drift; a frame that runs late moves the schedule on instead of letting the
// loop catch up in a burst, so it never runs faster.

#include <chrono>

class FrameClock {
public:
    using clock = std::chrono::steady_clock;

    explicit FrameClock(int fps);
    // Sleeps until the next frame may start.
    void wait();

private:
    clock::duration period_;
    clock::time_point next_;
    bool started_ = false;
};
