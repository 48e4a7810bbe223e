#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "base/FrameClock.h"

// Only lower bounds on elapsed time are checked: the clock may always be slower than
// its rate on a busy machine, but never faster.

namespace {

using std::chrono::nanoseconds;
using Clock = FrameClock::clock;

// Time for `frames` frames at `fps`, as an exact number of nanoseconds rounded down.
nanoseconds frames_at(int frames, int fps) {
    return nanoseconds(static_cast<long long>(frames) * 1'000'000'000LL / fps);
}

// The moment each wait returned, with the moment before the first one at index 0.
std::vector<Clock::time_point> wait_times(FrameClock& clock, int waits) {
    std::vector<Clock::time_point> times{Clock::now()};
    for (int i = 0; i < waits; ++i) {
        clock.wait();
        times.push_back(Clock::now());
    }
    return times;
}

// After the first wait, which starts the schedule, the k-th frame may not start
// before k frame periods have passed since the clock was first waited on. Checked
// for every k, so the loop is never ahead of its rate at any point, not just on
// average over the run.
void expect_never_ahead(const std::vector<Clock::time_point>& times, int fps) {
    for (std::size_t k = 2; k < times.size(); ++k) {
        const auto frames = static_cast<int>(k - 1);
        EXPECT_GE(times[k] - times[0], frames_at(frames, fps)) << "frame " << frames;
    }
}

struct RateCase {
    int fps;
    int seconds_of_frames;
};

class FrameClockRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(FrameClockRate, NeverStartsAFrameBeforeItsTime) {
    const RateCase c = GetParam();
    FrameClock clock(c.fps);
    // fps + 1 waits: the first one starts the schedule, the other fps fill a second.
    const auto times = wait_times(clock, c.fps * c.seconds_of_frames + 1);
    EXPECT_GE(times.back() - times.front(), std::chrono::seconds(c.seconds_of_frames));
    expect_never_ahead(times, c.fps);
}

INSTANTIATE_TEST_SUITE_P(Rates, FrameClockRate,
                         ::testing::Values(RateCase{60, 1}, RateCase{144, 1}),
                         [](const auto& info) { return std::to_string(info.param.fps) + "fps"; });

TEST(FrameClock, ALateFrameIsNotMadeUpWithABurstOfFrames) {
    constexpr int FPS = 60;
    FrameClock clock(FPS);
    clock.wait();
    // A frame that took ten frames' time: the clock must not let the next ones
    // through back to back to catch up.
    std::this_thread::sleep_for(frames_at(10, FPS));
    clock.wait();  // late: starts at once and restarts the schedule from here
    const auto times = wait_times(clock, 6);
    for (std::size_t k = 1; k < times.size(); ++k) {
        EXPECT_GE(times[k] - times[0], frames_at(static_cast<int>(k) - 1, FPS))
            << "frame " << k << " after the late one";
    }
    EXPECT_GE(times.back() - times.front(), frames_at(5, FPS));
}

}  // namespace
