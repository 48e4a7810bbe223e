// The game's life: construction in the order its parts depend on each other, the
// main loop, handing each frame to the view, and what each key press does in each
// state.

#include "core/Game.h"

Game::Game() : Game(GameOptions{}) {}

Game::Game(const GameOptions& options)
    : Game(std::make_unique<GameParts>(!options.silent), nullptr, options) {}

Game::Game(GameParts& parts, const GameOptions& options) : Game(nullptr, &parts, options) {}

Game::Game(std::unique_ptr<GameParts> own, GameParts* shared, const GameOptions& options)
    : own_parts_(std::move(own)),
      parts_(own_parts_ ? *own_parts_ : *shared),
      window_(parts_.window),
      events_(parts_.events),
      random_(options.seed ? Random(*options.seed) : Random()),
      clock_(FPS),
      sounds_(random_, options.silent ? AudioOutput{} : parts_.audio.output()),
      state_(random_),
      view_(parts_.font_main, parts_.font_title, parts_.texts,
            {{{parts_.pictures.alien(0, 0), Alien::points_of(0)},
              {parts_.pictures.alien(1, 0), Alien::points_of(1)},
              {parts_.pictures.alien(2, 0), Alien::points_of(2)}}},
            PowerUp::MULTI_SHOT_FRAMES) {
    view_.redraw_everything(options.redraw_everything);
    reset_level();
}

void Game::run() {
    running_ = true;
    while (running_) {
        clock_.wait();
        advance(read_input());
        draw();
    }
}

FrameInput Game::read_input() {
    return controls_.read(events_.poll(), state_.screen);
}

void Game::advance(const FrameInput& input) {
    held_keys_ = input.held;
    for (const InputEvent& event : input.events) {
        handle_event(event);
    }
    // After the events: a Space that starts a game makes a new cannon, which moves
    // in this very frame.
    state_.player->steer(held_keys_);
    if (state_.screen == STATE_PLAYING) {
        update_logic();
    } else {
        move_stars();
    }
    roll_shake_offsets();
}

void Game::draw() {
    // Nobody can see a hidden window: nothing is composed, and the game goes on
    // exactly as if it were seen, since drawing changes nothing.
    if (!window_.hidden()) {
        compose_frame();
    }
    // Only what changed goes to the display, scaled to the window's size; nothing
    // while it is hidden.
    window_.present(view_.damage());
}

void Game::roll_shake_offsets() {
    // The offsets are drawn in every state, to keep the random sequence the same
    // whatever is shown, but only play uses them.
    state_.shake_x = 0;
    state_.shake_y = 0;
    if (state_.shake_amount > 0) {
        state_.shake_x = random_.integer(-state_.shake_amount, state_.shake_amount);
        state_.shake_y = random_.integer(-state_.shake_amount, state_.shake_amount);
    }
}

void Game::compose_frame() {
    const std::optional<FrameTarget> target = window_.begin_frame();
    if (!target) {
        return;  // no surface to draw on this frame
    }
    view_.draw(*target, FrameScene{.state = state_.screen,
                                   .starfield = state_.starfield,
                                   .sprites = state_.all_sprites,
                                   .shake_x = state_.shake_x,
                                   .shake_y = state_.shake_y,
                                   .counters = state_.counters,
                                   .multi_shot_timer = state_.player->multi_shot_timer});
}

void Game::handle_event(const InputEvent& event) {
    if (event.type == InputEvent::Type::Quit) {
        // The frame that saw the close request is still updated and drawn.
        running_ = false;
        return;
    }
    // The screen is read afresh for every event, so a Space that starts a game makes
    // the next Space of the same batch fire.
    switch (state_.screen) {
        case STATE_START:
            if (event.is_press(Key::Space)) {
                start_new_game();
            } else if (event.is_press(Key::Q)) {
                running_ = false;
            }
            break;
        case STATE_PLAYING:
            if (event.is_press(Key::Space)) {
                fire();
            }
            break;
        case STATE_GAMEOVER:
            // R goes back to the title and resets nothing: the counters stay until
            // Space starts the next game.
            if (event.is_press(Key::R)) {
                state_.screen = STATE_START;
            } else if (event.is_press(Key::Q)) {
                running_ = false;
            }
            break;
    }
}

void Game::start_new_game() {
    // The game's counters start again; the best score and any shake left over carry
    // into the new game.
    state_.counters = Counters{.high_score = state_.counters.high_score};
    reset_level();
    state_.screen = STATE_PLAYING;
}

void Game::end_game() {
    state_.screen = STATE_GAMEOVER;
    // Either road out of a game keeps the player's record.
    if (state_.counters.score > state_.counters.high_score) {
        state_.counters.high_score = state_.counters.score;
    }
}
