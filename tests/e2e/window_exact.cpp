// Plays a seeded game in a real X11 window and reads the window back from the X
// server, comparing it with a full repaint of the same frame by a second game from
// the same seed that is fed the same frames. The window shows only what the game
// presented, so this proves the presented places hold every change.
//
// With no arguments it tours the game in its 800 × 600 window, reading it back every
// few frames; three times (in play, on the end screen, on the title) a window of our
// own covers part of the game's and goes away again, and the frame after the expose
// must show everything again.
//
// With --desktop STEP... it does to the window, one step after the other, what a
// desktop does: other sizes, fullscreen by the window manager, minimised and
// restored. The game plays on meanwhile. After each step, once the
// window has settled at the size the step leads to, the window is read back and
// compared with the full repaint stretched whole to that size without the game's
// scaler (whole_stretch): the same pixels at 800 × 600, the picture fitted into any
// other size. A minimised
// window cannot be read; there the game must present nothing at all. The steps:
//   WxH         ask for that size (e.g. 1600x1200, 640x480)
//   storm       twenty times to 640 × 480 and back to 800 × 600, one frame at each
//   fullscreen  ask the window manager for fullscreen; the screen's size follows
//   windowed    ask it to leave fullscreen; the size before fullscreen follows (the
//               window manager keeps it: 800 × 600 unless a step chose another)
//   minimise    ask the window manager to minimise it
//   restore     ask it to show the window again; its last size follows
//   ask:WxH     ask for that size without waiting for it (while minimised, say)
//   hide, show  unmap the window and map it again, as a client taking it off the
//               screen would; hidden, the game must present nothing
// A table of the steps as they ran ends the output. The game's own fullscreen keys
// are the real binary's test (desktop.sh): they go to the window the game keeps to
// itself, which a harness feeding the rules its own input does not reach.
//
// Usage: kryndal_window_exact [--desktop STEP...]   (DISPLAY names an X server;
// prints one line per failure and a closing count; exit status 1 on any difference)

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "GameHarness.h"
#include "TourScript.h"
#include "WholeStretch.h"
#include "XServerView.h"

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

// The shown game's window, as SDL and as the X server know it.
struct ShownWindow {
    SDL_Window* sdl;
    unsigned long x;
};

// Finds both games' windows and leaves the shown one on top to be read back: the full
// repaint is only composed, never shown, so its window is hidden lest it cover the
// other. Empty, after a message, when either window is missing.
std::optional<ShownWindow> ready_windows(GameHarness& shown, GameHarness& full) {
    SDL_Window* shown_window = window_of(shown.game().surface());
    SDL_Window* full_window = window_of(full.game().surface());
    const unsigned long x_window = XServerView::x_window_of(shown_window);
    if (full_window == nullptr || x_window == 0) {
        std::fprintf(stderr, "kryndal_window_exact: the game's X11 window was not found\n");
        return std::nullopt;
    }
    SDL_HideWindow(full_window);
    SDL_RaiseWindow(shown_window);
    return ShownWindow{shown_window, x_window};
}

int run() {
    XServerView server;
    GameHarness shown(GameOptions{SEED, false});
    GameHarness full(GameOptions{SEED, true});
    const std::optional<ShownWindow> windows = ready_windows(shown, full);
    if (!windows) {
        return 2;
    }
    SDL_Window* const shown_window = windows->sdl;
    const unsigned long x_window = windows->x;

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
                    shown.game().advance(input);
                    full.game().advance(input);
                    shown.game().draw();
                    full.game().compose_frame();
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
        shown.game().advance(input);
        full.game().advance(input);
        shown.game().draw();
        full.game().compose_frame();
        Tally& tally = presented[static_cast<std::size_t>(shown->screen)];
        ++tally.frames;
        tally.whole += shown.game().last_presented().whole ? 1 : 0;
        tally.rects += shown.game().last_presented().rects;
        tally.pixels += shown.game().last_presented().pixels;
        if (after_expose || compare_next || frame % COMPARE_EVERY == 0) {
            compare_next = false;
            ++compared;
            if (auto at = first_difference(server, x_window, full.game().surface())) {
                std::printf("FAIL: frame %d%s: the window differs from a full repaint at %d,%d\n",
                            frame, after_expose ? " (just after an expose)" : "", at->first,
                            at->second);
                ++failed;
            }
        }
        // Every frame of a shake is compared.
        compare_next = shown->shake_amount > 0;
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

// --- The window as a desktop treats it ----------------------------------------------

constexpr auto SETTLE_LIMIT = std::chrono::seconds(10);
// Frames played at the settled size, read back every fourth: the first shows the
// window presented whole, the later ones that the changed places scaled since hold
// every change.
constexpr int FRAMES_SETTLED = 12;
constexpr int COMPARE_SETTLED_EVERY = 4;
// Frames a minimised window is left playing.
constexpr int FRAMES_MINIMISED = 90;

// The two games side by side, fed the tour's frames, and the window read back.
class Desktop {
public:
    Desktop(GameHarness& shown, GameHarness& full, SDL_Window* window, unsigned long x_window)
        : shown_(shown), full_(full), window_(window), x_window_(x_window) {}

    // Plays one frame the way Game::run does: the window's events are taken (the
    // window's watch sees them; the rules get the tour's input instead), then the
    // frame is advanced and drawn.
    void play_frame() {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        const FrameInput input = script_.frame(frame_, {&shown_, &full_});
        shown_.game().advance(input);
        full_.game().advance(input);
        shown_.game().draw();
        full_.game().compose_frame();
        ++frame_;
        if (frame_ >= TourScript::FRAMES) {
            frame_ = TourScript::TITLE_FRAMES;
        }
    }
    int frame() const { return frame_; }

    // Plays frames until the X server has the window viewable at width × height and
    // wholly on the screen (a window manager may still be moving it), and SDL has
    // seen that size too; false after SETTLE_LIMIT.
    bool settle_at(int width, int height) {
        const auto give_up = std::chrono::steady_clock::now() + SETTLE_LIMIT;
        while (std::chrono::steady_clock::now() < give_up) {
            play_frame();
            int w = 0;
            int h = 0;
            SDL_GetWindowSizeInPixels(window_, &w, &h);
            if (server_.viewable(x_window_) &&
                server_.size(x_window_) == std::pair{width, height} && w == width && h == height &&
                on_screen()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // The window read back against the full repaint scaled to the window's size; an
    // empty string when they agree.
    std::string compare() {
        const auto [width, height] = server_.size(x_window_);
        if (!on_screen()) {
            const auto [x, y] = server_.position(x_window_);
            return "the window, at " + std::to_string(x) + "," + std::to_string(y) +
                   ", is not wholly on the screen, so it cannot be read back";
        }
        const Surface want = whole_stretch(full_.game().surface(), width, height);
        if (!server_.read(x_window_, width, height, pixels_)) {
            return "the window could not be read back";
        }
        long count = 0;
        std::string first;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::uint32_t have = pixels_[static_cast<std::size_t>(y * width + x)];
                const Color c = want.pixel(x, y);
                const std::uint32_t wanted =
                    (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
                if (have != wanted && count++ == 0) {
                    char text[96];
                    std::snprintf(text, sizeof text, "first at %d,%d: #%06x, not #%06x", x, y,
                                  static_cast<unsigned>(have), static_cast<unsigned>(wanted));
                    first = text;
                }
            }
        }
        if (count > 0) {
            return std::to_string(count) + " pixels differ from the full repaint scaled to " +
                   std::to_string(width) + " x " + std::to_string(height) + ", " + first;
        }
        return "";
    }

    XServerView& server() { return server_; }
    unsigned long x_window() const { return x_window_; }
    GameHarness& shown() { return shown_; }

private:
    bool on_screen() {
        const auto [width, height] = server_.size(x_window_);
        const auto [x, y] = server_.position(x_window_);
        const auto [screen_width, screen_height] = server_.screen_size();
        return x >= 0 && y >= 0 && x + width <= screen_width && y + height <= screen_height;
    }

    GameHarness& shown_;
    GameHarness& full_;
    SDL_Window* window_;
    unsigned long x_window_;
    XServerView server_;
    TourScript script_;
    int frame_ = 0;
    std::vector<std::uint32_t> pixels_;
};

// One row of the table of window events.
struct Row {
    std::string step;
    std::string size;   // as the X server had it when the step ended
    long compared = 0;  // pixels read back and compared, over every read-back
    std::string result;
};

std::string size_text(std::pair<int, int> size) {
    return std::to_string(size.first) + " x " + std::to_string(size.second);
}

// Plays on at the size the step leads to and compares; fills the row.
void settle_and_compare(Desktop& desktop, std::pair<int, int> size, Row& row) {
    if (!desktop.settle_at(size.first, size.second)) {
        row.size = size_text(desktop.server().size(desktop.x_window()));
        row.result = "FAIL: the window never settled at " + size_text(size);
        return;
    }
    row.size = size_text(size);
    std::string difference;
    for (int i = 1; i <= FRAMES_SETTLED && difference.empty(); ++i) {
        desktop.play_frame();
        if (i % COMPARE_SETTLED_EVERY == 0) {
            difference = desktop.compare();
            row.compared += static_cast<long>(size.first) * size.second;
        }
    }
    row.result = difference.empty() ? "ok" : "FAIL: " + difference;
}

// A minimised (or, with iconic false, an unmapped) window: the game plays on and
// presents nothing.
void check_minimised(Desktop& desktop, Row& row, bool iconic = true) {
    XServerView& server = desktop.server();
    const auto out_of_sight = [&] {
        return iconic ? server.iconic(desktop.x_window()) : !server.viewable(desktop.x_window());
    };
    const auto give_up = std::chrono::steady_clock::now() + SETTLE_LIMIT;
    while (!out_of_sight() && std::chrono::steady_clock::now() < give_up) {
        desktop.play_frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    row.size = size_text(server.size(desktop.x_window()));
    if (!out_of_sight()) {
        row.result = iconic ? "FAIL: the window manager never minimised the window"
                            : "FAIL: the window was never unmapped";
        return;
    }
    // A few frames for the game to learn it is hidden, then none may present.
    for (int i = 0; i < 5; ++i) {
        desktop.play_frame();
    }
    long presented = 0;
    for (int i = 0; i < FRAMES_MINIMISED; ++i) {
        desktop.play_frame();
        const auto& last = desktop.shown().game().last_presented();
        presented += last.whole ? 1 : last.rects;
    }
    row.result = presented == 0
                     ? "ok: nothing presented in " + std::to_string(FRAMES_MINIMISED) + " frames"
                     : "FAIL: " + std::to_string(presented) + " presents while minimised";
}

int run_desktop(const std::vector<std::string>& steps) {
    GameHarness shown(GameOptions{SEED, false});
    GameHarness full(GameOptions{SEED, true});
    const std::optional<ShownWindow> windows = ready_windows(shown, full);
    if (!windows) {
        return 2;
    }
    SDL_Window* const shown_window = windows->sdl;
    const unsigned long x_window = windows->x;
    Desktop desktop(shown, full, shown_window, x_window);
    XServerView& server = desktop.server();

    std::vector<Row> table;
    Row start{"start", "", 0, ""};
    settle_and_compare(desktop, {SCREEN_WIDTH, SCREEN_HEIGHT}, start);
    table.push_back(start);
    // The size leaving fullscreen or a restore gives back.
    std::pair<int, int> windowed{SCREEN_WIDTH, SCREEN_HEIGHT};
    bool fullscreen = false;
    for (const std::string& step : steps) {
        Row row{step, "", 0, ""};
        int width = 0;
        int height = 0;
        if (std::sscanf(step.c_str(), "ask:%dx%d", &width, &height) == 2) {
            // Asked for while nobody sees the window: it is there after the next step.
            server.resize(x_window, width, height);
            windowed = {width, height};
            for (int i = 0; i < FRAMES_SETTLED; ++i) {
                desktop.play_frame();
            }
            row.size = size_text(server.size(x_window));
            row.result = "ok: asked";
        } else if (std::sscanf(step.c_str(), "%dx%d", &width, &height) == 2) {
            server.resize(x_window, width, height);
            windowed = {width, height};
            settle_and_compare(desktop, windowed, row);
        } else if (step == "storm") {
            // Each size is waited for, so that every one of them really reaches the
            // game, and left after its first frame there.
            int changes = 0;
            for (int i = 0; i < 40; ++i) {
                const bool small = i % 2 == 0;
                server.resize(x_window, small ? 640 : 800, small ? 480 : 600);
                changes += desktop.settle_at(small ? 640 : 800, small ? 480 : 600) ? 1 : 0;
            }
            windowed = {SCREEN_WIDTH, SCREEN_HEIGHT};
            settle_and_compare(desktop, windowed, row);
            if (changes < 40 && row.result == "ok") {
                row.result = "FAIL: only " + std::to_string(changes) + " of 40 sizes were seen";
            }
        } else if (step == "fullscreen" || step == "windowed") {
            fullscreen = step == "fullscreen";
            server.set_fullscreen(x_window, fullscreen);
            settle_and_compare(desktop, fullscreen ? server.screen_size() : windowed, row);
        } else if (step == "minimise") {
            server.minimise(x_window);
            check_minimised(desktop, row);
        } else if (step == "hide") {
            server.hide(x_window);
            check_minimised(desktop, row, false);
        } else if (step == "show") {
            server.show(x_window);
            settle_and_compare(desktop, windowed, row);
        } else if (step == "restore") {
            server.restore(x_window);
            settle_and_compare(desktop, fullscreen ? server.screen_size() : windowed, row);
        } else {
            std::fprintf(stderr, "kryndal_window_exact: unknown step %s\n", step.c_str());
            return 2;
        }
        table.push_back(row);
    }

    int failed = 0;
    std::printf("%-16s %-12s %12s  %s\n", "window event", "size seen", "px compared", "result");
    for (const Row& row : table) {
        std::printf("%-16s %-12s %12ld  %s\n", row.step.c_str(), row.size.c_str(), row.compared,
                    row.result.c_str());
        failed += row.result.rfind("FAIL", 0) == 0 ? 1 : 0;
    }
    std::printf(
        "%zu window events, %d failed (the game was at frame %d; pixels compared are\n"
        "summed over a step's read-backs)\n",
        table.size(), failed, desktop.frame());
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    try {
        if (argc > 1 && std::string(argv[1]) == "--desktop") {
            return run_desktop(std::vector<std::string>(argv + 2, argv + argc));
        }
        return run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kryndal_window_exact: %s\n", error.what());
        return 2;
    }
}
