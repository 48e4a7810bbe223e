#include "linux/process/QuietStderr.h"

#include <fcntl.h>
#include <unistd.h>

QuietStderr::QuietStderr() {
    real_stderr();  // kept before descriptor 2 is ours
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
}

QuietStderr::~QuietStderr() {
    if (saved_ == -1) {
        return;
    }
    dup2(saved_, STDERR_FILENO);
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
    // Never closed: a line written from another thread can never meet a descriptor
    // that was closed or handed to something else (the X connection) meanwhile.
    static const int kept = [] {
        const int duplicate = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        return duplicate != -1 ? duplicate : STDERR_FILENO;
    }();
    return kept;
}
