#pragma once
// Drives the real Game headless, frame by frame, for tests: a seeded random source,
// key presses handed in as events and held keys set directly, no frame clock.

#include <initializer_list>
#include <memory>

#include "core/Game.h"

class GameHarness {
public:
    explicit GameHarness(std::uint64_t seed = 1234) : game_(GameOptions{seed}) {}

    Game& game() { return game_; }
    Game* operator->() { return &game_; }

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

    // A player shot that, after its move of 10 pixels up in this frame's update, has
    // its horizontal centre at x and its bottom edge at y.
    std::shared_ptr<Bullet> player_shot_landing_at(int x, int y) {
        return place<Bullet>(game_.player_bullets, x, y + PLAYER_SHOT_RISE, -10.0, GREEN);
    }

    // An alien shot lying where the coming frame will find it after its move.
    std::shared_ptr<Bullet> alien_shot_landing_at(int x, int y) {
        const double speed = Game::alien_shot_speed(game_.wave);
        return place<Bullet>(game_.alien_bullets, x, y - static_cast<int>(speed), speed, RED);
    }

    // Starts a game from the title screen, as a press of Space does.
    void start() { frame({Key::Space}); }

    // Empties the level of everything but the cannon, so a test can lay out by hand.
    void clear_level() {
        for (const auto& sprite : game_.all_sprites.sprites()) {
            if (sprite != game_.player) {
                sprite->kill();
            }
        }
    }

    template <class T, class Group, class... Args>
    std::shared_ptr<T> place(Group& group, Args&&... args) {
        auto sprite = std::make_shared<T>(std::forward<Args>(args)...);
        group.add(sprite);
        game_.all_sprites.add(sprite);
        return sprite;
    }

private:
    static constexpr int PLAYER_SHOT_RISE = 10;
    Game game_;
};
