// A present-time probe, loaded with LD_PRELOAD into the game or into the bare loop
// (any SDL program that reads its events with SDL_PollEvent and presents its window
// surface), with no change to the program: each present is logged with the time it
// returned, the time the program's last read of its events returned before it, the key
// presses that read handed over, and the replies the program waited on from the X
// server since the last present, outside the presents themselves (SDL's own present
// waits on one) and within them.
//
// KRYNDAL_PROBE_LOG names the log file; without it the probe only passes the calls
// on. One line a present, times in CLOCK_MONOTONIC nanoseconds:
//   P <present returned> <last read returned> <present called> <key presses>
//     <replies outside presents> <replies inside>   (all on one line)
// scripts/measure-frame-pacing.sh and tests/e2e/no_round_trip.sh read it.

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int log_fd = -1;
char buffer[1 << 16];
std::size_t used = 0;
std::int64_t last_read = 0;
long keys = 0;
long replies_outside = 0;
long replies_inside = 0;
int presenting = 0;

std::int64_t now_ns() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void flush() {
    std::size_t done = 0;
    while (done < used) {
        const ssize_t n = write(log_fd, buffer + done, used - done);
        if (n <= 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    used = 0;
}

__attribute__((constructor)) void open_log() {
    const char* path = std::getenv("KRYNDAL_PROBE_LOG");
    if (path != nullptr && *path != '\0') {
        log_fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
}

__attribute__((destructor)) void close_log() {
    if (log_fd >= 0) {
        flush();
        close(log_fd);
        log_fd = -1;
    }
}

void log_present(std::int64_t called, std::int64_t returned) {
    if (log_fd < 0) {
        return;
    }
    const int n =
        std::snprintf(buffer + used, sizeof buffer - used, "P %lld %lld %lld %ld %ld %ld\n",
                      static_cast<long long>(returned), static_cast<long long>(last_read),
                      static_cast<long long>(called), keys, replies_outside, replies_inside);
    if (n > 0) {
        used += static_cast<std::size_t>(n);
    }
    keys = 0;
    replies_outside = 0;
    replies_inside = 0;
    // Written in blocks, after the present's time was taken, at least ten times a
    // second, so that the log read while the program runs is at most 0.1 s behind.
    static std::int64_t flushed = 0;
    if (used > sizeof buffer - 256 || returned - flushed > 100000000) {
        flush();
        flushed = returned;
    }
}

template <typename Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void note_reply() {
    if (presenting > 0) {
        ++replies_inside;
    } else {
        ++replies_outside;
    }
}

}  // namespace

extern "C" {

int SDL_PollEvent(SDL_Event* event) {
    static const auto next = real<int (*)(SDL_Event*)>("SDL_PollEvent");
    const int result = next(event);
    last_read = now_ns();
    if (result != 0 && event != nullptr && event->type == SDL_KEYDOWN && event->key.repeat == 0) {
        ++keys;
    }
    return result;
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static const auto next = real<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
    const std::int64_t called = now_ns();
    ++presenting;
    const int result = next(window);
    --presenting;
    log_present(called, now_ns());
    return result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static const auto next =
        real<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
    const std::int64_t called = now_ns();
    ++presenting;
    const int result = next(window, rects, count);
    --presenting;
    log_present(called, now_ns());
    return result;
}

// Every reply Xlib waits for goes through one of these (xcb under Xlib).
void* xcb_wait_for_reply(void* connection, unsigned int request, void** error) {
    static const auto next = real<void* (*)(void*, unsigned int, void**)>("xcb_wait_for_reply");
    note_reply();
    return next(connection, request, error);
}

void* xcb_wait_for_reply64(void* connection, std::uint64_t request, void** error) {
    static const auto next = real<void* (*)(void*, std::uint64_t, void**)>("xcb_wait_for_reply64");
    note_reply();
    return next(connection, request, error);
}

}  // extern "C"
