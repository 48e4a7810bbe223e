// The Windows watchdog's bounds, each case in a child process of its own (the
// watchdog ends the process when a bound runs out). A start past its bound shows
// its line in a message box as well, which no test here could dismiss: that case
// is checked on the real window's run (tests/windows/run.sh) through another
// failure to start, and by the Linux watchdog's tests for the line itself.

#if defined(_WIN32)

#include "system/Watchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(WindowsWatchdog, EachStepOfTheStartHasABoundOfItsOwn) {
    // Five steps of 250 ms each under a bound of 400 ms: each is in time, though
    // the start as a whole takes three times the bound.
    EXPECT_EXIT(
        {
            {
                Watchdog watchdog(Watchdog::Options{.step_bound = 400ms});
                for (int step = 0; step < 5; ++step) {
                    Watchdog::waiting_for("a slow but steady step");
                    std::this_thread::sleep_for(250ms);
                }
                watchdog.started();
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^$");
}

TEST(WindowsWatchdog, WhatTheGameClosesAfterItsLoopHasTheStopGrace) {
    // A close that never returns (a sound device that does not let go) after the
    // loop ended: the process ends with the game's status within the grace.
    for (const int status : {0, 1}) {
        const auto began = std::chrono::steady_clock::now();
        EXPECT_EXIT(
            {
                Watchdog watchdog;
                watchdog.started();
                watchdog.ending(status);
                std::this_thread::sleep_for(10000ms);
                std::exit(7);
            },
            ::testing::ExitedWithCode(status), "^$");
        EXPECT_LT(std::chrono::steady_clock::now() - began, 3s) << "status " << status;
    }
}

}  // namespace

#endif
