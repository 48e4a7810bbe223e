// Presses Left and Right in turn on the X display, as xdotool key does (the XTEST
// extension, to the window with the focus), and says when each press left for the X
// server, in CLOCK_MONOTONIC nanoseconds, so that the present that showed it can be
// found in a present probe's log. Also a timer for a measuring window: with a rate
// of 0 it only says when the window began and ended.
//
// Usage: kryndal_key_sender SECONDS PRESSES_PER_SECOND
// Prints "start NS", one "key NS" a press, and "end NS". libXtst is loaded at run
// time (xdotool's own), so nothing beyond libX11 is needed to build it.

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

std::int64_t now_ns() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void sleep_ns(std::int64_t ns) {
    timespec t{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    nanosleep(&t, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kryndal_key_sender SECONDS PRESSES_PER_SECOND\n");
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    const double rate = std::atof(argv[2]);
    const std::int64_t start = now_ns();
    const std::int64_t end = start + static_cast<std::int64_t>(seconds * 1e9);
    std::printf("start %lld\n", static_cast<long long>(start));
    if (rate > 0) {
        Display* display = XOpenDisplay(nullptr);
        void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
        using Fake = int (*)(Display*, unsigned int, Bool, unsigned long);
        const auto fake =
            xtst != nullptr ? reinterpret_cast<Fake>(dlsym(xtst, "XTestFakeKeyEvent")) : nullptr;
        if (display == nullptr || fake == nullptr) {
            std::fprintf(stderr, "kryndal_key_sender: no X display or no libXtst.so.6\n");
            return 1;
        }
        const unsigned int codes[] = {XKeysymToKeycode(display, XK_Left),
                                      XKeysymToKeycode(display, XK_Right)};
        // Presses at random moments against the frames, about RATE a second.
        std::mt19937 random(12345);
        const double gap = 1e9 / rate;
        std::uniform_real_distribution<double> wait(0.5 * gap, 1.5 * gap);
        for (int i = 0;; ++i) {
            const std::int64_t next = now_ns() + static_cast<std::int64_t>(wait(random));
            if (next + 60000000 > end) {
                break;
            }
            sleep_ns(next - now_ns());
            const unsigned int code = codes[i % 2];
            const std::int64_t sent = now_ns();
            fake(display, code, True, CurrentTime);
            XFlush(display);
            std::printf("key %lld\n", static_cast<long long>(sent));
            // Held for a few frames, so the game reads it held and moves.
            sleep_ns(50000000);
            fake(display, code, False, CurrentTime);
            XFlush(display);
        }
        XCloseDisplay(display);
    }
    const std::int64_t left = end - now_ns();
    if (left > 0) {
        sleep_ns(left);
    }
    std::printf("end %lld\n", static_cast<long long>(now_ns()));
    return 0;
}
