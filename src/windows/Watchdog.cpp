// Windows has no SIGTERM: a console's Ctrl+C, Ctrl+Break and close, and the end of
// the user's session, reach the game through a console control handler, which
// Windows runs on a thread of its own. So the handler sets the flag and wakes the
// watching thread through a condition variable; the thread ends the process if the
// game has not ended by itself in time after a stop or after its loop, and ends a
// start step that never finishes with our line, also shown in a message box (the
// game has no console to print it in). Libraries on Windows print nothing of their
// own, so standard error needs no filter here.

#include "system/Watchdog.h"

#include <SDL.h>
#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "system/Failure.h"

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<bool> stop{false};

// What the game's threads and the console's handler tell the watching thread,
// guarded by `lock`.
std::mutex lock;
std::condition_variable wake;
const char* step = "the display";
unsigned steps = 0;  // counts the steps begun, so that each has its own bound
bool start_over = false;
bool ending_now = false;
int end_status = 0;
bool finished = false;

BOOL WINAPI on_console_event(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            break;
        default:
            return FALSE;
    }
    stop = true;
    {
        const std::lock_guard<std::mutex> guard(lock);
        ending_now = true;
    }
    wake.notify_all();
    // Windows ends the process as soon as the handler returns from a console's
    // close or the session's end: the game gets its moment to end by itself first.
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
        Sleep(DWORD(Watchdog::STOP_GRACE.count()));
    }
    return TRUE;
}

std::string bound_text(std::chrono::milliseconds bound) {
    return bound.count() % 1000 == 0 ? std::to_string(bound.count() / 1000) + " s"
                                     : std::to_string(bound.count()) + " ms";
}

void say_and_exit(const std::string& line, int status) {
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    failure::show(line);
    std::_Exit(status);
}

}  // namespace

// The watching thread and the bound it holds each step of the start to.
struct Watchdog::Watch {
    explicit Watch(std::chrono::milliseconds bound) : step_bound(bound) {}
    void run();

    std::chrono::milliseconds step_bound;
    std::thread thread;
};

Watchdog::Watchdog(Options options) : watch_(std::make_unique<Watch>(options.step_bound)) {
    try {
        watch_->thread = std::thread(&Watch::run, watch_.get());
    } catch (const std::system_error&) {
        return;  // no thread: the console's events keep their default action
    }
    SetConsoleCtrlHandler(on_console_event, TRUE);
}

Watchdog::~Watchdog() {
    if (!watch_->thread.joinable()) {
        return;
    }
    SetConsoleCtrlHandler(on_console_event, FALSE);
    {
        const std::lock_guard<std::mutex> guard(lock);
        finished = true;
    }
    wake.notify_all();
    watch_->thread.join();
}

void Watchdog::started() {
    {
        const std::lock_guard<std::mutex> guard(lock);
        start_over = true;
    }
    wake.notify_all();
}

void Watchdog::ending(int status) {
    {
        const std::lock_guard<std::mutex> guard(lock);
        end_status = status;
        ending_now = true;
    }
    wake.notify_all();
}

bool Watchdog::stop_requested() {
    return stop.load();
}

void Watchdog::waiting_for(const char* what) {
    {
        const std::lock_guard<std::mutex> guard(lock);
        step = what;
        ++steps;
    }
    wake.notify_all();
}

void Watchdog::Watch::run() {
    std::unique_lock<std::mutex> guard(lock);
    // Each step of the start has the bound from its own beginning.
    unsigned step_seen = steps;
    Clock::time_point deadline = Clock::now() + step_bound;
    while (!start_over && !ending_now && !finished) {
        if (wake.wait_until(guard, deadline) == std::cv_status::timeout && !start_over &&
            !ending_now && !finished && steps == step_seen) {
            const std::string line = "kryndal: the game did not start within " +
                                     bound_text(step_bound) + ": still waiting for " + step + "\n";
            guard.unlock();
            say_and_exit(line, 1);
        }
        if (steps != step_seen) {
            step_seen = steps;
            deadline = Clock::now() + step_bound;
        }
    }
    wake.wait(guard, [] { return ending_now || finished; });
    // After a stop or the end of the loop: whatever the game is stuck in (a sound
    // device that does not close) ends here, with the game's status.
    if (!wake.wait_for(guard, STOP_GRACE, [] { return finished; })) {
        std::_Exit(end_status);
    }
}
