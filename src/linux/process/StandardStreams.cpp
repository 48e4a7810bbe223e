#include "linux/process/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

void make_standard_streams_safe() {
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1) {
            continue;
        }
        // open returns the lowest free descriptor, which is this closed one.
        const int opened = open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
        if (opened != -1 && opened != descriptor) {
            // Only when something else raced us to it; keep the slot filled anyway.
            dup2(opened, descriptor);
            close(opened);
        }
    }
    std::signal(SIGPIPE, SIG_IGN);
}
