// The watchdog and the real standard error it writes to, each case in a child
// process of its own (the watchdog holds the process's stop signals, and ends the
// process when a bound runs out).

#if defined(__linux__)

#include "system/Watchdog.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "linux/process/QuietStderr.h"

namespace {

using namespace std::chrono_literals;

void sleep_for(std::chrono::milliseconds time) {
    std::this_thread::sleep_for(time);
}

class WatchdogTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(WatchdogTest, EachStepOfTheStartHasABoundOfItsOwn) {
    // Five steps of 250 ms each under a bound of 400 ms: each is in time, though
    // the start as a whole takes three times the bound.
    EXPECT_EXIT(
        {
            {
                Watchdog watchdog(Watchdog::Options{.step_bound = 400ms});
                for (int step = 0; step < 5; ++step) {
                    Watchdog::waiting_for("a slow but steady step");
                    sleep_for(250ms);
                }
                watchdog.started();
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^$");
}

TEST_F(WatchdogTest, AStepPastItsBoundEndsTheStartInOneLine) {
    EXPECT_EXIT(
        {
            Watchdog watchdog(Watchdog::Options{.step_bound = 300ms});
            Watchdog::waiting_for("the first step");
            sleep_for(100ms);
            Watchdog::waiting_for("the sound server to answer");
            sleep_for(5000ms);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1),
        "^kryndal: the game did not start within 300 ms: still waiting for the sound server to "
        "answer\n$");
}

TEST_F(WatchdogTest, WhatTheGameClosesAfterItsLoopHasTheStopGrace) {
    // A close that never returns (a frozen sound server) after the loop ended: the
    // process ends with the game's status within the grace, not never.
    for (const int status : {0, 1}) {
        const auto began = std::chrono::steady_clock::now();
        EXPECT_EXIT(
            {
                Watchdog watchdog;
                watchdog.started();
                watchdog.ending(status);
                sleep_for(10000ms);
                std::exit(7);
            },
            ::testing::ExitedWithCode(status), "^$");
        EXPECT_LT(std::chrono::steady_clock::now() - began, 3s) << "status " << status;
    }
}

// The watchdog's wake-up pipe's write end: the one non-blocking pipe end open for
// writing in a process that has no other; -1 unless there is exactly one.
int wake_write_end() {
    int found = -1;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int descriptor = std::stoi(entry.path().filename().string());
        struct stat info {};
        const int flags = fcntl(descriptor, F_GETFL);
        if (fstat(descriptor, &info) == 0 && S_ISFIFO(info.st_mode) && flags != -1 &&
            (flags & O_ACCMODE) == O_WRONLY && (flags & O_NONBLOCK) != 0) {
            if (found != -1) {
                return -1;
            }
            found = descriptor;
        }
    }
    return found;
}

double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

TEST_F(WatchdogTest, AWakeUpPipeThatHungUpIsNoSpin) {
    // Whether in the start or in play, a pipe whose writer is gone reads as 0 bytes
    // at once, for ever: the thread must stop reading it, not burn a core on it.
    for (const bool in_play : {false, true}) {
        EXPECT_EXIT(
            {
                Watchdog watchdog;
                if (in_play) {
                    watchdog.started();
                }
                const int write_end = wake_write_end();
                if (write_end == -1) {
                    std::fprintf(stderr, "no single wake-up pipe found\n");
                    std::_Exit(2);
                }
                close(write_end);
                const double before = cpu_seconds();
                sleep_for(400ms);
                const double used = cpu_seconds() - before;
                if (used > 0.1) {
                    std::fprintf(stderr, "%.3f s of CPU in 0.4 s\n", used);
                    std::_Exit(3);
                }
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(0), "^$")
            << (in_play ? "in play" : "in the start");
    }
}

TEST_F(WatchdogTest, OnlyOurOwnLinesReachStandardError) {
    EXPECT_EXIT(
        {
            {
                Watchdog watchdog(Watchdog::Options{.only_our_lines = true});
                const auto say = [](const std::string& words) {
                    [[maybe_unused]] const ssize_t written =
                        write(STDERR_FILENO, words.data(), words.size());
                };
                say("XDG_RUNTIME_DIR (/run/user/0) is not owned by us (uid 65534)!\n");
                std::fprintf(stderr, "kryndal: the first line of ours\n");
                say(std::string(10000, 'x') + "\n");  // a library's line longer than a read
                say("kryn");                          // ours, in pieces
                say("dal: the second ");
                say("line of ours\nW: [pulseaudio] a server's line\nkryndal");
                say(": the third\n");
                say("krynda\n");  // not ours: the start of our words, then a new line
                say("Fontconfig error: Cannot load default config file\n");  // the user's to mend
                say("\n");
                // A process a library starts (libpulse its own sound server) inherits
                // descriptor 2, and what it says is filtered the same.
                if (std::system("echo 'W: [pulseaudio] a server of its own' >&2; "
                                "echo 'kryndal: a child of ours' >&2") != 0) {
                    std::_Exit(2);
                }
                watchdog.started();
            }
            std::fprintf(stderr, "kryndal: after the watchdog\n");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        "^kryndal: the first line of ours\nkryndal: the second line of ours\nkryndal: the "
        "third\nFontconfig error: Cannot load default config file\nkryndal: a child of "
        "ours\nkryndal: after the watchdog\n$");
}

TEST(QuietStderr, TheRealStandardErrorItHandsOutStaysOpenForTheProgramsLife) {
    struct stat real {};
    ASSERT_EQ(fstat(STDERR_FILENO, &real), 0);
    int handed_out = -1;
    {
        QuietStderr quiet;
        handed_out = QuietStderr::real_stderr();
    }
    // The lowest free descriptors go to whatever opens next (an X connection).
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    struct stat now {};
    EXPECT_EQ(fstat(handed_out, &now), 0) << "descriptor " << handed_out << " was closed";
    EXPECT_TRUE(now.st_dev == real.st_dev && now.st_ino == real.st_ino)
        << "descriptor " << handed_out << " is no longer the real standard error";
    close(pipe_ends[0]);
    close(pipe_ends[1]);
}

}  // namespace

#endif
