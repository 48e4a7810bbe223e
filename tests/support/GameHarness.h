#pragma once
// Drives the real Game headless, frame by frame, and is the one way from outside the
// game to change its state: tests, the soak's and the bench's set-ups lay a level out
// by hand through it. A seeded random source, key presses handed in as events and
// held keys given with them, no frame clock.
//
// `h->aliens`, `h->counters`, ... are the game's state, to read and to change;
// `h.game()` is the game itself, as the main loop sees it.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>

#include "core/Game.h"

class GameHarness {
public:
    explicit GameHarness(std::uint64_t seed = 1234) : game_(GameOptions{seed}) {}
    explicit GameHarness(const GameOptions& options) : game_(options) {}
    GameHarness(GameParts& parts, const GameOptions& options) : game_(parts, options) {}

    Game& game() { return game_; }
    const Game& game() const { return game_; }
    GameState& state() { return game_.state_; }
    GameState* operator->() { return &game_.state_; }

    // One frame as the main loop runs it, without waiting: events, update, draw.
    void frame(std::initializer_list<Key> presses = {}, HeldKeys held = {}) {
        FrameInput input;
        for (Key key : presses) {
            input.events.push_back(InputEvent::press(key));
        }
        input.held = held;
        game_.advance(input);
        game_.compose_frame();
    }

    // Several frames with nothing pressed.
    void frames(int count, HeldKeys held = {}) {
        for (int i = 0; i < count; ++i) {
            frame({}, held);
        }
    }

    // The steps of a frame on their own, as the game takes them.
    void handle_event(const InputEvent& event) { game_.handle_event(event); }
    void update_logic() { game_.update_logic(); }
    // What the rules do on their own occasions, done now.
    void reset_level() { game_.reset_level(); }
    void fire() { game_.fire(); }
    void explode(int x, int y, Color color) { game_.explode(x, y, color); }
    void trigger_shake(int amount) { game_.trigger_shake(amount); }

    // The game's random source, to draw from as the rules would (a sprite made by
    // hand that draws as it is made) or to copy and predict.
    Random& random() { return game_.random_; }
    SoundManager& sounds() { return game_.sounds_; }
    const Font& font_main() const { return game_.parts_.font_main; }
    const Font& font_powerup() const { return game_.parts_.font_powerup; }
    // The pictures every sprite of the game is made with, from its parts.
    const SpritePictures& pictures() const { return game_.parts_.pictures; }

    // A player shot that, after its move of 10 pixels up in this frame's update, has
    // its horizontal centre at x and its bottom edge at y.
    std::shared_ptr<Bullet> player_shot_landing_at(int x, int y) {
        return place<Bullet>(state().player_bullets, x, y + PLAYER_SHOT_RISE, -10.0, GREEN);
    }

    // An alien shot lying where the coming frame will find it after its move.
    std::shared_ptr<Bullet> alien_shot_landing_at(int x, int y) {
        const double speed = Game::alien_shot_speed(state().counters.wave);
        return place<Bullet>(state().alien_bullets, x, y - static_cast<int>(speed), speed, RED);
    }

    // Starts a game from the title screen, as a press of Space does.
    void start() { frame({Key::Space}); }

    // Starts a game and empties it down to the cannon and one alien far up on the
    // right, out of the cannon's way: the bystander keeps the wave from being
    // cleared, which would lay a fresh level over what a test lays out by hand. The
    // march timer starts afresh.
    std::shared_ptr<Alien> start_bare_level() {
        start();
        clear_level();
        auto bystander = place<Alien>(state().aliens, 700, 0, 2);
        state().move_timer = 0;
        return bystander;
    }

    // Empties the level of everything but the cannon, so a test can lay out by hand.
    void clear_level() {
        for (const auto& sprite : state().all_sprites.sprites()) {
            if (sprite != state().player) {
                sprite->kill();
            }
        }
    }

    // A sprite made from `args` and joined to `group` and to all_sprites.
    // A sprite made with the game's pictures and joined to `group`.
    template <class T, class Group, class... Args>
    std::shared_ptr<T> place(Group& group, Args&&... args) {
        auto sprite = std::make_shared<T>(pictures(), std::forward<Args>(args)...);
        state().join(group, sprite);
        return sprite;
    }

private:
    static constexpr int PLAYER_SHOT_RISE = 10;
    Game game_;
};
