// Timings of one busy frame of play (its update, its composition and both) and of
// making the game, run on the dummy drivers so no window or sound card is needed.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "GameHarness.h"

namespace {

constexpr std::uint64_t SEED = 20240;

// Puts everything a frame of play can show on screen at once: the full formation
// and bunkers of a fresh level, three player shots between formation and bunkers,
// alien shots on their way down, four explosions' worth of debris, the mystery
// ship mid-crossing and a running multi-shot, so the HUD bar is drawn too. Nothing
// touches anything else in the next frame, so the frame stays busy all through.
void lay_out_busy_frame(GameHarness& h) {
    h.reset_level();
    h->player->multi_shot_timer = 300;
    Random& random = h.random();

    auto add_shot = [&](SpriteGroup<Bullet>& group, int x, int y, double speed, Color color) {
        h.place<Bullet>(group, x, y, speed, color);
    };
    for (int x : {300, 400, 500}) {
        add_shot(h->player_bullets, x, 430, -10, GREEN);
    }
    for (int x : {120, 230, 340, 450, 560, 670}) {
        add_shot(h->alien_bullets, x, 360, 4.4, RED);
    }
    for (int x : {150, 330, 510, 690}) {
        for (int i = 0; i < 15; ++i) {
            h.place<Particle>(h->particles, x, 380, PURPLE, random);
        }
    }
    auto ship = std::make_shared<MysteryShip>(h.pictures(), random);
    ship->rect.x = 300;
    h->join(h->ufo_group, ship);
}

std::unique_ptr<GameHarness> busy_game(bool painted_whole = false) {
    auto h = std::make_unique<GameHarness>(GameOptions{SEED, painted_whole});
    h->handle_event(InputEvent::press(Key::Space));  // into play
    lay_out_busy_frame(*h);
    return h;
}

// The frame's update, from the same busy scene every time. With a march step the
// formation moves and every alien swaps to the shared picture of its other frame:
// the dearest frame of a march.
void BM_UpdateLogic(benchmark::State& state) {
    const bool march = state.range(0) != 0;
    auto h = busy_game();
    for (auto _ : state) {
        state.PauseTiming();
        lay_out_busy_frame(*h);
        if (march) {
            h->state().move_timer = h->state().base_move_interval;
        }
        state.ResumeTiming();
        h->update_logic();
    }
    state.SetLabel(march ? "with a march step" : "between march steps");
}
BENCHMARK(BM_UpdateLogic)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Composing a frame changes nothing in the scene, so it stays busy by itself: painted
// whole every time, or painted where it changed, which is only where the shake and
// the pictures drawn afresh each frame leave anything to do.
void BM_ComposeFrame(benchmark::State& state) {
    const bool whole = state.range(0) != 0;
    auto h = busy_game(whole);
    for (auto _ : state) {
        h->game().compose_frame();
    }
    state.counters["sprites"] = static_cast<double>(h->state().all_sprites.size());
    state.SetLabel(whole ? "painted whole" : "painted where it changed");
}
BENCHMARK(BM_ComposeFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A whole frame of play less the clock and the presenting.
void BM_UpdateAndCompose(benchmark::State& state) {
    auto h = busy_game();
    for (auto _ : state) {
        state.PauseTiming();
        lay_out_busy_frame(*h);
        state.ResumeTiming();
        h->update_logic();
        h->game().compose_frame();
    }
}
BENCHMARK(BM_UpdateAndCompose)->Unit(benchmark::kMicrosecond);

// What a frame leaves for the display: how many rectangles and how many pixels of
// the 800 x 600 window, averaged over the first frames of a run only, so that the
// figures are the same however many frames the benchmark chooses to time (past this
// many; a run of fewer reports what it saw).
class DamageTally {
public:
    static constexpr int SAMPLE_FRAMES = 300;

    void add(const Game& game) {
        if (frames_ >= SAMPLE_FRAMES) {
            return;
        }
        ++frames_;
        for (const Rect& place : game.frame_damage()) {
            ++rects_;
            pixels_ += static_cast<double>(place.w) * place.h;
        }
    }
    void report(benchmark::State& state) const {
        const double frames = frames_ > 0 ? frames_ : 1;
        state.counters["rects"] = rects_ / frames;
        state.counters["pixels"] = pixels_ / frames;
    }

private:
    double frames_ = 0;
    double rects_ = 0;
    double pixels_ = 0;
};

// A whole frame on the title screen, where only the stars move.
void BM_TitleFrame(benchmark::State& state) {
    Game game(GameOptions{SEED});
    game.advance({});
    game.compose_frame();
    DamageTally tally;
    for (auto _ : state) {
        game.advance({});
        game.compose_frame();
        tally.add(game);
    }
    tally.report(state);
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMicrosecond);

// Holds a game in quiet play between measured frames: no march step, no lost game,
// and shots again whenever the last ones are gone.
void keep_play_quiet(GameHarness& h) {
    h->move_timer = 0;
    h->counters.lives = 3;
    if (h->screen != STATE_PLAYING) {
        h.handle_event(InputEvent::press(Key::R));
        h.handle_event(InputEvent::press(Key::Space));
    }
    if (h->player_bullets.size() == 0) {
        for (int x : {250, 400, 550}) {
            h.place<Bullet>(h->player_bullets, x, 500, -10, GREEN);
        }
    }
}

// A whole quiet frame of play, update and composition: the formation between march
// steps, the cannon, the stars and a few shots on their way.
void BM_QuietPlayFrame(benchmark::State& state) {
    GameHarness h(GameOptions{SEED});
    Game& game = h.game();
    h.handle_event(InputEvent::press(Key::Space));
    DamageTally tally;
    for (auto _ : state) {
        state.PauseTiming();
        keep_play_quiet(h);
        state.ResumeTiming();
        game.advance({});
        game.compose_frame();
        tally.add(game);
    }
    tally.report(state);
}
BENCHMARK(BM_QuietPlayFrame)->Unit(benchmark::kMicrosecond);

// A whole frame of play with a march step: every alien moves and is repainted at
// both places.
void BM_MarchFrame(benchmark::State& state) {
    GameHarness h(GameOptions{SEED});
    Game& game = h.game();
    h.handle_event(InputEvent::press(Key::Space));
    DamageTally tally;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh level each time, settled by one frame, so the step is always one
        // sideways step of the whole formation.
        h.reset_level();
        h->counters.lives = 3;
        game.advance({});
        game.compose_frame();
        h->move_timer = h->base_move_interval;
        state.ResumeTiming();
        game.advance({});
        game.compose_frame();
        tally.add(game);
    }
    tally.report(state);
}
BENCHMARK(BM_MarchFrame)->Unit(benchmark::kMicrosecond);

// The game's window as SDL knows it, found by the surface the game composes on
// while the window has the game's own size.
SDL_Window* window_of(const Game& game) {
    for (Uint32 id = 1; id < 256; ++id) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        if (window != nullptr && SDL_GetWindowSurface(window) == game.surface().sdl()) {
            return window;
        }
    }
    return nullptr;
}

// A quiet frame of play composed and presented in a window of the desktop's size, as
// fullscreen on a 1920 x 1080 screen: the picture is scaled to 1440 x 1080 between
// bars. Painted and scaled where it changed, or painted and scaled whole every frame;
// and the same at the game's own 800 x 600 for comparison.
void BM_PresentedFrame(benchmark::State& state) {
    const bool whole = state.range(0) != 0;
    const bool scaled = state.range(1) != 0;
    GameHarness h(GameOptions{SEED, whole});
    Game& game = h.game();
    if (scaled) {
        SDL_SetWindowSize(window_of(game), 1920, 1080);
    }
    h.handle_event(InputEvent::press(Key::Space));
    game.advance({});
    game.draw();
    long pixels = 0;
    long rects = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        keep_play_quiet(h);
        state.ResumeTiming();
        game.advance({});
        game.draw();
        pixels += game.last_presented().pixels;
        rects += game.last_presented().rects;
        ++frames;
    }
    state.counters["presented"] = frames > 0 ? static_cast<double>(pixels) / frames : 0;
    state.counters["rects"] = frames > 0 ? static_cast<double>(rects) / frames : 0;
    state.SetLabel(std::string(scaled ? "1920x1080, " : "800x600, ") +
                   (whole ? "painted whole" : "where it changed"));
}
BENCHMARK(BM_PresentedFrame)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

// Start-up: platform, window, fonts, the synthesis of the five sounds, the first
// level. Tearing the game down is not counted.
void BM_Construction(benchmark::State& state) {
    for (auto _ : state) {
        auto game = std::make_unique<Game>(GameOptions{SEED});
        benchmark::DoNotOptimize(game.get());
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Construction)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Headless unless the caller picked drivers: the timings are of the game's own
    // work, not of a window system.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
