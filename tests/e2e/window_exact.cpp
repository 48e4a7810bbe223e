// Plays a seeded game in a real X11 window and reads the window back from the X
// server every few frames, comparing it with a full repaint of the same frame by a
// second game from the same seed that is fed the same frames. The window shows only
// what the game presented, so this proves the presented places hold every change.
// Three times (in play, on the end screen, on the title) a window of our own covers
// part of the game's and goes away again; the frame after the expose must show
// everything again.
//
// Usage: kryndal_window_exact   (DISPLAY names an X server; prints one line per
// failure and a closing count; exit status 1 on any difference)

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

#include "TourScript.h"
#include "XServerView.h"
#include "core/Game.h"

namespace {

constexpr std::uint64_t SEED = 99;
constexpr int COMPARE_EVERY = 3;
// In play, on the end screen and on the title.
constexpr int COVER_FRAMES[] = {200, 720, 790};

// The SDL window whose surface is the given screen.
SDL_Window* window_of(const Surface& screen) {
    for (Uint32 id = 1; id < 64; ++id) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        if (window != nullptr && SDL_GetWindowSurface(window) == screen.sdl()) {
            return window;
        }
    }
    return nullptr;
}

// The first pixel where the window as the X server holds it differs from the screen.
std::optional<std::pair<int, int>> first_difference(XServerView& server, unsigned long window,
                                                    const Surface& screen) {
    static std::vector<std::uint32_t> pixels;
    if (!server.read(window, screen.width(), screen.height(), pixels)) {
        return std::pair{-1, -1};
    }
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            const std::uint32_t value = pixels[static_cast<std::size_t>(y * screen.width() + x)];
            const Color want = screen.pixel(x, y);
            if (value != ((std::uint32_t{want.r} << 16) | (std::uint32_t{want.g} << 8) | want.b)) {
                return std::pair{x, y};
            }
        }
    }
    return std::nullopt;
}

// Waits until SDL has seen the game's window exposed, as its event loop would.
bool wait_for_expose(SDL_Window* window) {
    const Uint32 id = SDL_GetWindowID(window);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < give_up) {
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) == 1) {
            if (event.window.windowID == id && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                return true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

int run() {
    XServerView server;
    Game shown(GameOptions{SEED, false});
    Game full(GameOptions{SEED, true});
    SDL_Window* shown_window = window_of(shown.screen);
    SDL_Window* full_window = window_of(full.screen);
    const unsigned long x_window = XServerView::x_window_of(shown_window);
    if (full_window == nullptr || x_window == 0) {
        std::fprintf(stderr, "kryndal_window_exact: the game's X11 window was not found\n");
        return 2;
    }
    // The full repaint is only composed, never shown: its window must not cover the
    // one being read back.
    SDL_HideWindow(full_window);
    SDL_RaiseWindow(shown_window);

    TourScript script;
    // What was presented per frame, by state: whole windows, rectangles, pixels.
    struct Tally {
        int frames = 0;
        int whole = 0;
        long rects = 0;
        long pixels = 0;
    };
    std::array<Tally, 3> presented{};
    int compared = 0;
    int failed = 0;
    int exposes = 0;
    bool compare_next = false;
    for (int frame = 0; frame < TourScript::FRAMES && failed < 5; ++frame) {
        bool after_expose = false;
        for (int at : COVER_FRAMES) {
            if (frame == at) {
                const unsigned long lid = server.cover(x_window);
                // Frames go on under the cover, presenting only what changes.
                for (int under = 0; under < 3; ++under) {
                    const FrameInput input = script.frame(frame, {&shown, &full});
                    shown.advance(input);
                    full.advance(input);
                    shown.draw();
                    full.compose_frame();
                    ++frame;
                }
                server.uncover(lid);
                if (!wait_for_expose(shown_window)) {
                    std::printf("FAIL: frame %d: the uncovered window was never exposed\n", frame);
                    ++failed;
                }
                after_expose = true;
                ++exposes;
            }
        }
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        const FrameInput input = script.frame(frame, {&shown, &full});
        shown.advance(input);
        full.advance(input);
        shown.draw();
        full.compose_frame();
        Tally& tally = presented[static_cast<std::size_t>(shown.state)];
        ++tally.frames;
        tally.whole += shown.last_presented().whole ? 1 : 0;
        tally.rects += shown.last_presented().rects;
        tally.pixels += shown.last_presented().pixels;
        if (after_expose || compare_next || frame % COMPARE_EVERY == 0) {
            compare_next = false;
            ++compared;
            if (auto at = first_difference(server, x_window, full.screen)) {
                std::printf("FAIL: frame %d%s: the window differs from a full repaint at %d,%d\n",
                            frame, after_expose ? " (just after an expose)" : "", at->first,
                            at->second);
                ++failed;
            }
        }
        // Every frame of a shake is compared.
        compare_next = shown.shake_amount > 0;
    }
    const char* names[] = {"on the title", "in play", "on the end screen"};
    for (std::size_t i = 0; i < presented.size(); ++i) {
        const Tally& t = presented[i];
        if (t.frames > 0) {
            std::printf(
                "%s: %d frames, %d presented whole, %.1f rectangles and %.0f pixels a frame\n",
                names[i], t.frames, t.whole, static_cast<double>(t.rects) / t.frames,
                static_cast<double>(t.pixels) / t.frames);
        }
    }
    std::printf("compared %d frames of the real window with a full repaint, %d after an expose\n",
                compared, exposes);
    std::printf("%d passed, %d failed\n", compared - failed, failed);
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    try {
        return run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kryndal_window_exact: %s\n", error.what());
        return 2;
    }
}
