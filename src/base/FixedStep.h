#pragma once
// Counts how many steps of the rules are due at each call of a loop that the host
// calls back when it likes (a browser calls back at the display's refresh rate):
// steps fall exactly `rate` times a second, whatever the calls' own rate, so the
// game runs at one speed on a 60 Hz and a 144 Hz screen alike. The first call is
// due one step at once. The schedule sits half a step after the first call, so a
// host whose calls come at the same rate, a little early or late, gets exactly one
// step per call. After a stall (the page hidden, a slow frame) at most `most` steps
// are due at once and the rest are let go: the loop never spirals catching up.

#include <cstdint>

class FixedStep {
public:
    FixedStep(int rate, int most);

    // The steps due at `now_us`, a monotonic time in microseconds.
    int due(std::int64_t now_us);

private:
    std::int64_t rate_;
    int most_;
    bool started_ = false;
    std::int64_t origin_us_ = 0;  // where step 1 of the schedule falls, less half a step
    std::int64_t taken_ = 0;      // steps of the schedule already handed out
};
