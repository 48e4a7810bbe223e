#include "system/Watchdog.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define KRYNDAL_SANITIZER_REPORTS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define KRYNDAL_SANITIZER_REPORTS 1
#endif
#endif

#include "linux/process/QuietStderr.h"

namespace {

using Clock = std::chrono::steady_clock;

// What the handlers and the game's thread tell the watching thread, one byte each.
constexpr char SIGNALLED = 's';
constexpr char STEP = 'w';
constexpr char STARTED = 'g';
constexpr char ENDING = 'e';
constexpr char FINISHED = 'q';

constexpr int STOP_SIGNALS[] = {SIGTERM, SIGINT};

// The lines that reach the real standard error: ours, and fontconfig's, which say
// what is wrong with the user's own font configuration, for the user to mend.
constexpr std::string_view PASSED_PREFIXES[] = {"kryndal: ", "Fontconfig "};

// Whether a line that begins with `start` may still be, or already is, one passed.
bool may_pass(std::string_view start) {
    for (const std::string_view prefix : PASSED_PREFIXES) {
        if (prefix.substr(0, std::min(prefix.size(), start.size())) ==
            start.substr(0, std::min(prefix.size(), start.size()))) {
            return true;
        }
    }
    return false;
}
bool passes(std::string_view start) {
    for (const std::string_view prefix : PASSED_PREFIXES) {
        if (start.substr(0, prefix.size()) == prefix) {
            return true;
        }
    }
    return false;
}

// Lock-free atomics, write() and setitimer(): all a signal handler may touch.
std::atomic<bool> stop{false};
std::atomic<int> wake_write{-1};
std::atomic<const char*> step{"the display"};
std::atomic<int> end_status{0};
std::atomic<bool> ending_now{false};
// Without a thread: the timer bounds the start and the end instead.
std::atomic<bool> timer_mode{false};
std::atomic<bool> starting{true};
std::atomic<int> real_stderr_fd{STDERR_FILENO};
std::atomic<long> step_bound_ms{Watchdog::STEP_BOUND.count()};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

int wake_read = -1;
int filter_read = -1;
bool handled[std::size(STOP_SIGNALS)] = {};
// The start's line up to the step's name, made before any handler can need it.
char start_line[96] = {};

void write_all(int descriptor, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(descriptor, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void arm_timer(std::chrono::milliseconds bound) {
    const long ms = std::max<long>(1, static_cast<long>(bound.count()));
    itimerval timer{};
    timer.it_value.tv_sec = ms / 1000;
    timer.it_value.tv_usec = (ms % 1000) * 1000;
    setitimer(ITIMER_REAL, &timer, nullptr);
}

void disarm_timer() {
    const itimerval none{};
    setitimer(ITIMER_REAL, &none, nullptr);
}

void wake(char byte) {
    const int descriptor = wake_write.load();
    if (descriptor != -1) {
        [[maybe_unused]] const ssize_t written = write(descriptor, &byte, 1);
    }
}

void on_stop_signal(int /*signal*/) {
    const int saved_errno = errno;
    stop = true;
    if (timer_mode.load() && !ending_now.load()) {
        ending_now = true;
        arm_timer(Watchdog::STOP_GRACE);
    }
    wake(SIGNALLED);
    errno = saved_errno;
}

// Only in timer mode: the bound of a start step or of the end ran out.
void on_alarm(int /*signal*/) {
    if (ending_now.load()) {
        _exit(end_status.load());
    }
    const int out = real_stderr_fd.load();
    write_all(out, start_line, std::strlen(start_line));
    const char* what = step.load();
    write_all(out, what, std::strlen(what));
    write_all(out, "\n", 1);
    _exit(1);
}

// Passes on, from what reached descriptor 2, only the lines that begin with ours.
class LineFilter {
public:
    // Reads what is waiting; false once the pipe ended or failed.
    bool pump(int descriptor) {
        char buffer[4096];
        while (true) {
            const ssize_t count = read(descriptor, buffer, sizeof buffer);
            if (count > 0) {
                take(buffer, static_cast<std::size_t>(count));
                continue;
            }
            if (count < 0 && errno == EINTR) {
                continue;
            }
            return count < 0 && errno == EAGAIN;
        }
    }

private:
    void take(const char* data, std::size_t size) {
        const int out = real_stderr_fd.load();
        for (std::size_t i = 0; i < size; ++i) {
            const char c = data[i];
            if (deciding_) {
                prefix_ += c;
                ours_ = passes(prefix_);
                if (c == '\n' || ours_ || !may_pass(prefix_)) {
                    deciding_ = false;
                    if (ours_) {
                        write_all(out, prefix_.data(), prefix_.size());
                    }
                    prefix_.clear();
                    if (c == '\n') {
                        deciding_ = true;
                    }
                }
                continue;
            }
            // The rest of the line: ours through in one write, any other dropped.
            const char* end = static_cast<const char*>(std::memchr(data + i, '\n', size - i));
            const std::size_t stop_at =
                end != nullptr ? static_cast<std::size_t>(end - data) + 1 : size;
            if (ours_) {
                write_all(out, data + i, stop_at - i);
            }
            deciding_ = end != nullptr;
            i = stop_at - 1;
        }
    }

    std::string prefix_;
    bool deciding_ = true;
    bool ours_ = false;
};

void say_and_exit(const std::string& line, int status) {
    write_all(real_stderr_fd.load(), line.data(), line.size());
    _exit(status);
}

void arm_timer_instead(std::chrono::milliseconds step_bound) {
    struct sigaction ours {};
    ours.sa_handler = on_alarm;
    sigemptyset(&ours.sa_mask);
    ours.sa_flags = SA_RESTART;
    if (sigaction(SIGALRM, &ours, nullptr) != 0) {
        return;
    }
    timer_mode = true;
    arm_timer(step_bound);
}

}  // namespace

// The watching thread and what it keeps; the rest of the watch is the process's own
// (the handlers', above).
struct Watchdog::Watch {
    explicit Watch(std::chrono::milliseconds bound) : step_bound(bound) {}
    void run();

    std::chrono::milliseconds step_bound;
    bool filtering = false;
    std::thread thread;
};

Watchdog::Watchdog(Options options) : watch_(std::make_unique<Watch>(options.step_bound)) {
    const std::chrono::milliseconds step_bound = watch_->step_bound;
    real_stderr_fd = QuietStderr::real_stderr();
    step_bound_ms = static_cast<long>(step_bound.count());
    const long bound_ms = static_cast<long>(step_bound.count());
    if (bound_ms % 1000 == 0) {
        std::snprintf(start_line, sizeof start_line,
                      "kryndal: the game did not start within %ld s: still waiting for ",
                      bound_ms / 1000);
    } else {
        std::snprintf(start_line, sizeof start_line,
                      "kryndal: the game did not start within %ld ms: still waiting for ",
                      bound_ms);
    }
    int ends[2];
    bool watching = false;
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
        wake_read = ends[0];
        wake_write = ends[1];
        // Blocking reads for the thread; the handler's writes stay non-blocking.
        fcntl(wake_read, F_SETFL, 0);
        int filter[2] = {-1, -1};
        if (options.only_our_lines && pipe2(filter, O_CLOEXEC) == 0) {
            // The thread reads what it can and goes back to its wait; the writers
            // (everyone's standard error) block as on any standard error.
            fcntl(filter[0], F_SETFL, O_NONBLOCK);
            filter_read = filter[0];
        }
        try {
            watch_->thread = std::thread(&Watch::run, watch_.get());
            watching = true;
        } catch (const std::system_error&) {
            // no thread (out of processes or memory): the timer stands in below
        }
        if (filter_read != -1) {
            if (watching && dup2(filter[1], STDERR_FILENO) != -1) {
                watch_->filtering = true;
#ifdef KRYNDAL_SANITIZER_REPORTS
                // The sanitizers' reports are ours too: past the filter.
                __sanitizer_set_report_fd(
                    reinterpret_cast<void*>(static_cast<std::intptr_t>(real_stderr_fd.load())));
#endif
            } else if (!watching) {
                close(filter_read);
                filter_read = -1;
            }
            close(filter[1]);
        }
    }
    if (!watching) {
        arm_timer_instead(step_bound);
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
    if (timer_mode.exchange(false)) {
        disarm_timer();
        std::signal(SIGALRM, SIG_DFL);
    }
    if (watch_->thread.joinable()) {
        wake(FINISHED);
        watch_->thread.join();
    }
    if (watch_->filtering) {
        // What is said from here on (our line after a failed start) goes straight out.
        dup2(real_stderr_fd.load(), STDERR_FILENO);
        close(filter_read);
        filter_read = -1;
    }
}

void Watchdog::started() {
    starting = false;
    if (timer_mode.load() && !ending_now.load()) {
        disarm_timer();
    }
    wake(STARTED);
}

void Watchdog::ending(int status) {
    end_status = status;
    if (timer_mode.load() && !ending_now.exchange(true)) {
        arm_timer(STOP_GRACE);
    }
    wake(ENDING);
}

bool Watchdog::stop_requested() {
    return stop.load();
}

void Watchdog::waiting_for(const char* what) {
    step = what;
    if (timer_mode.load() && starting.load() && !ending_now.load()) {
        // Each step has a bound of its own, not the rest of the start's.
        arm_timer(std::chrono::milliseconds(step_bound_ms.load()));
    }
    wake(STEP);
}

void Watchdog::Watch::run() {
    enum class Mode { Starting, Playing, Ending };
    Mode mode = Mode::Starting;
    Clock::time_point deadline = Clock::now() + step_bound;
    LineFilter filter;
    pollfd watched[2] = {{wake_read, POLLIN, 0}, {filter_read, POLLIN, 0}};
    const auto drain = [&] {
        if (watched[1].fd != -1) {
            filter.pump(watched[1].fd);
        }
    };
    while (true) {
        if (mode == Mode::Playing && watched[0].fd == -1 && watched[1].fd == -1) {
            return;  // nothing left that could wake us, and no bound runs
        }
        int timeout_ms = -1;
        if (mode != Mode::Playing) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            timeout_ms = static_cast<int>(std::max<long>(0, left.count()));
        }
        const int ready = poll(watched, 2, timeout_ms);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;  // a signal's byte is waiting; poll again to read it
            }
            // poll itself failed: keep the bound that runs, but without spinning
            if (mode == Mode::Playing) {
                return;
            }
            std::this_thread::sleep_until(deadline);
        }
        if (ready <= 0) {
            if (Clock::now() < deadline) {
                continue;
            }
            if (mode == Mode::Starting) {
                drain();
                say_and_exit(start_line + std::string(step.load()) + "\n", 1);
            }
            if (mode == Mode::Ending) {
                drain();
                _exit(end_status.load());
            }
            continue;
        }
        if (watched[1].revents != 0 && !filter.pump(watched[1].fd)) {
            watched[1].fd = -1;  // the pipe ended or failed: nothing more comes from it
        }
        if (watched[0].revents == 0) {
            continue;
        }
        char byte = 0;
        const ssize_t count = read(watched[0].fd, &byte, 1);
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (count <= 0) {
            // The wake-up pipe hung up or failed: nothing can reach us through it
            // any more, but the bound that runs still holds.
            watched[0].fd = -1;
            continue;
        }
        switch (byte) {
            case FINISHED:
                drain();
                return;
            case STARTED:
                if (mode == Mode::Starting) {
                    mode = Mode::Playing;
                }
                break;
            case STEP:
                if (mode == Mode::Starting) {
                    deadline = Clock::now() + step_bound;
                }
                break;
            case SIGNALLED:
            case ENDING:
                // The loop ends the game at its next frame, or has ended it; whatever
                // it is stuck in (a sound server or X server that stopped answering)
                // ends here.
                if (mode != Mode::Ending) {
                    mode = Mode::Ending;
                    deadline = Clock::now() + STOP_GRACE;
                }
                break;
            default:
                break;
        }
    }
}
