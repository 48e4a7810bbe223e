#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

#include "base/FixedStep.h"

// The browser's loop: the rules step at 60 Hz whatever rate the display calls back
// at, and a stall never makes the loop race to catch up.

namespace {

constexpr int RATE = 60;
constexpr int MOST = 4;

// The steps handed out at each call of a host calling back at `hz` for `seconds`,
// each call `jitter_us` off its time, early and late by turns.
std::vector<int> steps_at(double hz, double seconds, std::int64_t jitter_us = 0) {
    FixedStep step(RATE, MOST);
    std::vector<int> steps;
    const auto calls = static_cast<int>(std::floor(hz * seconds));
    for (int i = 0; i <= calls; ++i) {
        const auto on_time = static_cast<std::int64_t>(std::llround(i * 1e6 / hz));
        const std::int64_t off = (i % 2 == 0 ? 1 : -1) * jitter_us;
        steps.push_back(step.due(5'000'000 + on_time + (i == 0 ? 0 : off)));
    }
    return steps;
}

int total(const std::vector<int>& steps) {
    int sum = 0;
    for (const int s : steps) {
        sum += s;
    }
    return sum;
}

struct HostRate {
    double hz;
    int least_per_call;  // after the first call
    int most_per_call;
};

void PrintTo(const HostRate& host, std::ostream* out) {
    *out << host.hz << " Hz";
}

class FixedStepRate : public testing::TestWithParam<HostRate> {};

TEST_P(FixedStepRate, StepsSixtyTimesASecondWhateverTheHostsRate) {
    const HostRate host = GetParam();
    const std::vector<int> steps = steps_at(host.hz, 20.0);
    EXPECT_EQ(steps.front(), 1) << "the first call steps at once";
    // 20 s of calls: the first step, then 60 a second, give or take the one the
    // last call may fall just short of.
    EXPECT_NEAR(total(steps), 1 + 20 * RATE, 1) << host.hz << " Hz";
    for (std::size_t i = 1; i < steps.size(); ++i) {
        ASSERT_GE(steps[i], host.least_per_call) << "call " << i << " at " << host.hz << " Hz";
        ASSERT_LE(steps[i], host.most_per_call) << "call " << i << " at " << host.hz << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P(Displays, FixedStepRate,
                         testing::Values(HostRate{60.0, 1, 1}, HostRate{30.0, 2, 2},
                                         HostRate{120.0, 0, 1}, HostRate{144.0, 0, 1},
                                         HostRate{240.0, 0, 1}, HostRate{75.0, 0, 1},
                                         HostRate{59.94, 1, 2}, HostRate{50.0, 1, 2},
                                         HostRate{24.0, 2, 3}));

TEST(FixedStep, ACallbackALittleEarlyOrLateStillStepsOnce) {
    // A browser's callbacks wobble around the display's rate; at 60 Hz each one
    // must still take exactly one step, never none and then two.
    for (const std::int64_t jitter_us : {500, 2000, 6000}) {
        const std::vector<int> steps = steps_at(60.0, 5.0, jitter_us);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            ASSERT_EQ(steps[i], 1) << "call " << i << " with " << jitter_us << " us of wobble";
        }
    }
}

TEST(FixedStep, AStallTakesAFewStepsAndDoesNotCatchUp) {
    FixedStep step(RATE, MOST);
    std::int64_t now = 0;
    ASSERT_EQ(step.due(now), 1);
    for (int i = 0; i < 30; ++i) {
        now += 16'667;
        ASSERT_EQ(step.due(now), 1);
    }
    // Two seconds with no call (a hidden tab, a long garbage collection).
    now += 2'000'000;
    EXPECT_EQ(step.due(now), MOST);
    // The schedule goes on from the stall, one step a call again.
    for (int i = 0; i < 30; ++i) {
        now += 16'667;
        ASSERT_EQ(step.due(now), 1) << "call " << i << " after the stall";
    }
    // A shorter hold-up within the bound is made up in full.
    now += 3 * 16'667;
    EXPECT_EQ(step.due(now), 3);
}

TEST(FixedStep, ACallAtTheSameMomentOrEarlierOwesNothing) {
    FixedStep step(RATE, MOST);
    ASSERT_EQ(step.due(1'000'000), 1);
    EXPECT_EQ(step.due(1'000'000), 0);
    EXPECT_EQ(step.due(900'000), 0) << "a clock that went back";
    EXPECT_EQ(step.due(1'000'000 + 16'667), 1);
}

}  // namespace
