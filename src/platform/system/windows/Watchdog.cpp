// Windows has no SIGTERM: a console's Ctrl+C, Ctrl+Break and close, and the end of
// the user's session, reach the game through a console control handler, which
// Windows runs on a thread of its own. So the handler sets the flag and wakes the
// watching thread through a condition variable; the thread ends the process if the
// game has not ended by itself in time, and ends a start that never finishes with
// our line, also shown in a message box (the game has no console to print it in).

#include "platform/system/Watchdog.h"

#include <SDL.h>
#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

namespace {

std::atomic<bool> stop{false};
std::atomic<const char*> step{"the display"};

std::mutex lock;
std::condition_variable wake;
bool signalled = false;  // guarded by lock, like the two below
bool start_over = false;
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
        signalled = true;
    }
    wake.notify_all();
    // Windows ends the process as soon as the handler returns from a console's
    // close or the session's end: the game gets its moment to end by itself first.
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
        Sleep(DWORD(Watchdog::STOP_GRACE.count()));
    }
    return TRUE;
}

void say_and_exit(const std::string& line, int status) {
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Kryndal", line.c_str(), nullptr);
    std::_Exit(status);
}

}  // namespace

Watchdog::Watchdog() {
    try {
        thread_ = std::thread(&Watchdog::watch, this);
    } catch (const std::system_error&) {
        return;  // no thread: the console's events keep their default action
    }
    SetConsoleCtrlHandler(on_console_event, TRUE);
}

Watchdog::~Watchdog() {
    if (!thread_.joinable()) {
        return;
    }
    SetConsoleCtrlHandler(on_console_event, FALSE);
    {
        const std::lock_guard<std::mutex> guard(lock);
        finished = true;
    }
    wake.notify_all();
    thread_.join();
}

void Watchdog::started() {
    {
        const std::lock_guard<std::mutex> guard(lock);
        start_over = true;
    }
    wake.notify_all();
}

bool Watchdog::stop_requested() {
    return stop.load();
}

void Watchdog::waiting_for(const char* what) {
    step = what;
}

void Watchdog::watch() {
    using Clock = std::chrono::steady_clock;
    std::unique_lock<std::mutex> guard(lock);
    const Clock::time_point start_deadline = Clock::now() + START_BOUND;
    if (!wake.wait_until(guard, start_deadline,
                         [] { return start_over || signalled || finished; })) {
        guard.unlock();
        say_and_exit("kryndal: the game did not start within " +
                         std::to_string(START_BOUND.count()) + " s: still waiting for " +
                         step.load() + "\n",
                     1);
    }
    wake.wait(guard, [] { return signalled || finished; });
    if (finished) {
        return;
    }
    // The loop ends the game at its next frame; whatever it is stuck in ends here.
    if (!wake.wait_for(guard, STOP_GRACE, [] { return finished; })) {
        std::_Exit(0);
    }
}
