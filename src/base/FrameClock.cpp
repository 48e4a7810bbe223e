#include "base/FrameClock.h"

#include <thread>

FrameClock::FrameClock(int fps)
    // Rounded up, so that 60 frames never take less than a second.
    : period_(std::chrono::ceil<clock::duration>(std::chrono::duration<double>(1.0 / fps))) {}

void FrameClock::wait() {
    const clock::time_point now = clock::now();
    if (!started_) {
        started_ = true;
        next_ = now + period_;
        return;
    }
    if (now < next_) {
        // A sleep may end a little early (winpthreads' does, by up to a
        // millisecond): sleep again until the deadline has really passed.
        do {
            std::this_thread::sleep_until(next_);
        } while (clock::now() < next_);
        next_ += period_;
    } else {
        // Late: this frame starts now and the next one a full period after it.
        next_ = now + period_;
    }
}
