#include "platform/system/linux/QuietStderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>

namespace {

// The real standard error while a QuietStderr holds descriptor 2, else 2 itself.
std::atomic<int> real_descriptor{STDERR_FILENO};

}  // namespace

QuietStderr::QuietStderr() {
    int ends[2];
    // Both ends non-blocking: a library that says more than the pipe holds loses
    // the rest of its words instead of stopping the game.
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (saved_ == -1 || dup2(ends[1], STDERR_FILENO) == -1) {
        if (saved_ != -1) {
            close(saved_);
            saved_ = -1;
        }
        close(ends[0]);
        close(ends[1]);
        return;
    }
    close(ends[1]);
    read_end_ = ends[0];
    // Inside another one, the real standard error is still the one it saved.
    outer_real_ = real_descriptor.exchange(saved_);
    if (outer_real_ != STDERR_FILENO) {
        real_descriptor = outer_real_;
    }
}

QuietStderr::~QuietStderr() {
    if (saved_ == -1) {
        return;
    }
    dup2(saved_, STDERR_FILENO);
    real_descriptor = outer_real_;
    close(saved_);
    close(read_end_);
}

std::string QuietStderr::words() {
    if (read_end_ != -1) {
        char buffer[4096];
        ssize_t count = 0;
        while (caught_.size() < sizeof buffer &&
               (count = read(read_end_, buffer, sizeof buffer - caught_.size())) > 0) {
            caught_.append(buffer, static_cast<std::size_t>(count));
        }
    }
    std::string line;
    for (const char c : caught_) {
        const bool space = c == '\n' || c == '\r' || c == '\t';
        if (space && (line.empty() || line.back() == ' ')) {
            continue;
        }
        line += space ? ' ' : c;
    }
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    return line;
}

int QuietStderr::real_stderr() {
    return real_descriptor.load();
}
