#include "linux/process/DescriptorLimit.h"

#include <sys/resource.h>

#include <string>

#include "system/PlatformError.h"

namespace {

// A game under X11 with sound holds about a dozen descriptors at its peak (fonts
// are opened while the display and the audio device are); twice that leaves room
// for a driver that needs more.
constexpr rlim_t DESCRIPTORS_NEEDED = 32;

}  // namespace

void ensure_enough_descriptors() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur >= DESCRIPTORS_NEEDED) {
        return;
    }
    const rlim_t current = limit.rlim_cur;
    if (limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= DESCRIPTORS_NEEDED) {
        limit.rlim_cur = DESCRIPTORS_NEEDED;
        if (setrlimit(RLIMIT_NOFILE, &limit) == 0) {
            return;
        }
    }
    throw PlatformError("too few file descriptors: the limit is " + std::to_string(current) +
                        " open files and the game needs " + std::to_string(DESCRIPTORS_NEEDED) +
                        " (raise it with ulimit -n)");
}
