// The game in a browser page. The browser's one thread must never block, so the
// game does not run its own loop: the browser calls back once per display refresh,
// and each call steps the rules as many times as 60 Hz asks (at most a few after a
// stall) and draws once. A refresh that falls between two steps draws nothing.
// The page is told which screen is shown (title, play, end), so its touch controls
// can offer what that screen reads; it only reads the state.

#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

#include "base/FixedStep.h"
#include "base/constants.h"
#include "core/Game.h"

namespace {

// Steps one callback may take after a stall: enough to cover a dropped refresh or
// two, few enough that a slow machine does not fall ever further behind.
constexpr int MOST_STEPS_PER_CALL = 4;

struct WebLoop {
    std::unique_ptr<Game> game;
    FixedStep step{FPS, MOST_STEPS_PER_CALL};
    std::optional<State> screen_told;
};

WebLoop loop;

void end_game() {
    emscripten_cancel_main_loop();
    loop.game.reset();
    EM_ASM(if (Module.onGameEnded) Module.onGameEnded(););
}

// The page's call naming the screen shown.
const char* screen_call(State state) {
    switch (state) {
        case STATE_START:
            return "if (Module.onScreen) Module.onScreen('title')";
        case STATE_PLAYING:
            return "if (Module.onScreen) Module.onScreen('play')";
        case STATE_GAMEOVER:
            return "if (Module.onScreen) Module.onScreen('end')";
    }
    return "";
}

void tell_screen(State state) {
    if (loop.screen_told != state) {
        loop.screen_told = state;
        emscripten_run_script(screen_call(state));
    }
}

void frame() {
    try {
        Game& game = *loop.game;
        const auto now_us = static_cast<std::int64_t>(emscripten_get_now() * 1000.0);
        const int steps = loop.step.due(now_us);
        for (int i = 0; i < steps; ++i) {
            game.advance(game.read_input());
        }
        if (steps > 0) {
            game.draw();
        }
        tell_screen(game.state().screen);
        if (!game.running()) {
            end_game();
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kryndal: %s\n", error.what());
        end_game();
    }
}

}  // namespace

int main() {
    try {
        loop.game = std::make_unique<Game>();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kryndal: %s\n", error.what());
        EM_ASM(if (Module.onGameEnded) Module.onGameEnded(););
        return 1;
    }
    EM_ASM(if (Module.onGameShown) Module.onGameShown(););
    // Called back at the display's refresh (requestAnimationFrame); main returns at
    // once and the page keeps the game alive.
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
