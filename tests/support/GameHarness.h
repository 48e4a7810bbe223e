#pragma once
// Drives the real Game headless, frame by frame, for tests: a seeded random source,
// key presses handed in as events and held keys set directly, no frame clock.

#include <gtest/gtest.h>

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
        const double speed = Game::alien_shot_speed(game_.counters.wave);
        return place<Bullet>(game_.alien_bullets, x, y - static_cast<int>(speed), speed, RED);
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
        auto bystander = place<Alien>(game_.aliens, 700, 0, 2);
        game_.move_timer = 0;
        return bystander;
    }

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
        game_.join(group, sprite);
        return sprite;
    }

private:
    static constexpr int PLAYER_SHOT_RISE = 10;
    Game game_;
};

// The fixture of most rule tests: a game in play on a bare level (see
// GameHarness::start_bare_level), for laying out a fight by hand.
struct BareLevel : ::testing::Test {
    void SetUp() override { bystander = h.start_bare_level(); }
    GameHarness h;
    std::shared_ptr<Alien> bystander;
};
