#include "base/FixedStep.h"

namespace {

constexpr std::int64_t MICROSECONDS = 1'000'000;

}  // namespace

FixedStep::FixedStep(int rate, int most) : rate_(rate), most_(most) {}

int FixedStep::due(std::int64_t now_us) {
    const std::int64_t half_step_us = MICROSECONDS / (2 * rate_);
    if (!started_) {
        started_ = true;
        origin_us_ = now_us - half_step_us;
        taken_ = 1;
        return 1;
    }
    if (now_us < origin_us_) {
        return 0;  // a clock that went back owes nothing until it passes the schedule's start
    }
    // Step n of the schedule falls at origin + (n - 1/2) steps; integer arithmetic, so
    // that a second is exactly `rate` steps however long the game runs.
    const std::int64_t scheduled = 1 + (now_us - origin_us_) * rate_ / MICROSECONDS;
    const std::int64_t owed = scheduled - taken_;
    if (owed <= 0) {
        return 0;
    }
    if (owed > most_) {
        // A stall: the few steps the call may take, and the schedule starts again
        // from here, as if this call were the first.
        origin_us_ = now_us - half_step_us;
        taken_ = 1;
        return most_;
    }
    taken_ = scheduled;
    return static_cast<int>(owed);
}
