#include "platform/system/Watchdog.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/system/linux/QuietStderr.h"

namespace {

// What the handlers and the game's thread tell the watching thread, one byte each.
constexpr char SIGNALLED = 's';
constexpr char STARTED = 'g';
constexpr char FINISHED = 'q';

constexpr int STOP_SIGNALS[] = {SIGTERM, SIGINT};

// Lock-free atomics and write(): all a signal handler may touch.
std::atomic<bool> stop{false};
std::atomic<int> wake_write{-1};
std::atomic<const char*> step{"the display"};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

int wake_read = -1;
bool handled[std::size(STOP_SIGNALS)] = {};

void on_stop_signal(int /*signal*/) {
    const int saved_errno = errno;
    stop = true;
    const char byte = SIGNALLED;
    [[maybe_unused]] const ssize_t written = write(wake_write.load(), &byte, 1);
    errno = saved_errno;
}

// Waits for one byte up to `timeout_ms` (-1: for ever); 0 when the time ran out.
char next_byte(int timeout_ms) {
    pollfd wake{wake_read, POLLIN, 0};
    while (true) {
        const int ready = poll(&wake, 1, timeout_ms);
        if (ready < 0 && errno == EINTR) {
            continue;  // a signal's byte is waiting; poll again to read it
        }
        if (ready <= 0) {
            return 0;
        }
        char byte = 0;
        if (read(wake_read, &byte, 1) == 1) {
            return byte;
        }
    }
}

// After a stop signal: returns when the game ended by itself in time, else ends it.
void end_after_grace() {
    const auto deadline = std::chrono::steady_clock::now() + Watchdog::STOP_GRACE;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        const char byte = next_byte(static_cast<int>(std::max<long>(0, left.count())));
        if (byte == FINISHED) {
            return;
        }
        if (byte == 0) {
            _exit(0);
        }
    }
}

void say_and_exit(const std::string& line, int status) {
    [[maybe_unused]] const ssize_t written =
        write(QuietStderr::real_stderr(), line.data(), line.size());
    _exit(status);
}

}  // namespace

Watchdog::Watchdog() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;  // no watching: SIGTERM and SIGINT keep their default action
    }
    wake_read = ends[0];
    wake_write = ends[1];
    // Blocking reads for the thread; the handler's writes stay non-blocking.
    fcntl(wake_read, F_SETFL, 0);
    try {
        thread_ = std::thread(&Watchdog::watch, this);
    } catch (const std::system_error&) {
        return;  // no thread (out of processes or memory): the signals stay default
    }
    for (std::size_t i = 0; i < std::size(STOP_SIGNALS); ++i) {
        struct sigaction old {};
        sigaction(STOP_SIGNALS[i], nullptr, &old);
        if (old.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction ours {};
        ours.sa_handler = on_stop_signal;
        sigemptyset(&ours.sa_mask);
        ours.sa_flags = SA_RESTART;
        handled[i] = sigaction(STOP_SIGNALS[i], &ours, nullptr) == 0;
    }
}

Watchdog::~Watchdog() {
    for (std::size_t i = 0; i < std::size(STOP_SIGNALS); ++i) {
        if (handled[i]) {
            std::signal(STOP_SIGNALS[i], SIG_DFL);
        }
    }
    if (!thread_.joinable()) {
        return;
    }
    const char byte = FINISHED;
    [[maybe_unused]] const ssize_t written = write(wake_write.load(), &byte, 1);
    thread_.join();
}

void Watchdog::started() {
    const char byte = STARTED;
    [[maybe_unused]] const ssize_t written = write(wake_write.load(), &byte, 1);
}

bool Watchdog::stop_requested() {
    return stop.load();
}

void Watchdog::waiting_for(const char* what) {
    step = what;
}

void Watchdog::watch() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start_deadline = Clock::now() + START_BOUND;
    bool starting = true;
    while (true) {
        int timeout_ms = -1;
        if (starting) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(start_deadline -
                                                                                    Clock::now());
            timeout_ms = static_cast<int>(std::max<long>(0, left.count()));
        }
        switch (next_byte(timeout_ms)) {
            case FINISHED:
                return;
            case STARTED:
                starting = false;
                break;
            case SIGNALLED:
                // The loop ends the game at its next frame; whatever it is stuck in
                // (an X server or sound server that stopped answering) ends here.
                end_after_grace();
                return;
            case 0:
                if (!starting) {
                    return;  // the wake-up pipe broke; nothing is left to watch for
                }
                say_and_exit("kryndal: the game did not start within " +
                                 std::to_string(START_BOUND.count()) + " s: still waiting for " +
                                 step.load() + "\n",
                             1);
            default:
                break;
        }
    }
}
