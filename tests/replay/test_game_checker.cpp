#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "GameChecker.h"

namespace {

// The soak and the fuzz target are only as good as the checker they run: each case
// breaks a game in one way, as a faulty rule would, and the checker must say so.
struct Sabotage {
    const char* what;
    std::function<void(Game&)> apply;                   // after a frame, before the check
    std::function<void(Game&)> prepare = [](Game&) {};  // before the checker looks
};

FrameInput nothing() {
    return {};
}

Game& started(Game& game) {
    game.advance(FrameInput{{InputEvent::press(Key::Space)}, {}});
    return game;
}

// Checks one clean frame first when `warm`: the checker then skips the walks over
// the sets that did not change, and must still see the sabotage of the next frame.
std::vector<std::string> faults_after(Game& game, const Sabotage& sabotage, bool warm = false) {
    sabotage.prepare(game);
    GameChecker checker(game);
    if (warm) {
        checker.before_frame(nothing());
        game.advance(nothing());
        const auto faults = checker.after_frame(game);
        EXPECT_TRUE(faults.empty()) << "before the sabotage: " << faults.front();
    }
    checker.before_frame(nothing());
    game.advance(nothing());
    sabotage.apply(game);
    return checker.after_frame(game);
}

TEST(GameChecker, AnUntouchedGameHasNoFaults) {
    Game game(GameOptions{9});
    started(game);
    GameChecker checker(game);
    for (int frame = 0; frame < 600; ++frame) {
        const FrameInput input{{InputEvent::press(Key::Space)},
                               {frame % 80 < 40, frame % 80 >= 40}};
        checker.before_frame(input);
        game.advance(input);
        const auto faults = checker.after_frame(game);
        ASSERT_TRUE(faults.empty()) << "frame " << frame << ": " << faults.front();
    }
}

TEST(GameChecker, SeesEachKindOfBrokenGame) {
    const Sabotage cases[] = {
        {"an alien dropped from all_sprites only",
         [](Game& g) {
             const auto alien = g.aliens.members().front();
             alien->kill();
             g.aliens.add(alien);
         }},
        {"a block left in all_sprites but no set",
         [](Game& g) {
             const auto block = g.shields.members().front();
             block->kill();
             g.all_sprites.add(block);
         }},
        {"a ship pushed out of the slot but left in all_sprites",
         [](Game& g) {
             for (int i = 0; i < 2; ++i) {
                 auto ship = std::make_shared<MysteryShip>(g.random());
                 g.ufo_group.add(ship);
                 g.all_sprites.add(ship);
             }
         }},
        {"a shot in both shot sets",
         [](Game& g) {
             auto shot = std::make_shared<Bullet>(100, 300, 4, RED);
             g.alien_bullets.add(shot);
             g.player_bullets.add(shot);
             g.all_sprites.add(shot);
         }},
        // The counts of these add up, so only the walks over the members see them.
        {"an alien out of all_sprites, a stray block in",
         [](Game& g) {
             const auto alien = g.aliens.members().back();
             alien->kill();
             g.aliens.add(alien);
             g.all_sprites.add(std::make_shared<ShieldPart>(0, 0));
         }},
        {"a shot in both shot sets, a block lost from its set",
         [](Game& g) {
             auto shot = std::make_shared<Bullet>(100, 300, 4, RED);
             g.join(g.alien_bullets, shot);
             g.player_bullets.add(shot);
             const auto block = g.shields.members().front();
             block->kill();
             g.all_sprites.add(block);
         }},
        {"a ship kept out of all_sprites, a stray block in",
         [](Game& g) {
             g.ufo_group.add(std::make_shared<MysteryShip>(g.random()));
             g.all_sprites.add(std::make_shared<ShieldPart>(0, 0));
         }},
        {"the cannon not first",
         [](Game& g) {
             g.player->kill();
             g.all_sprites.add(g.player);
         }},
        {"the cannon off its grid", [](Game& g) { g.player->rect.x += 1; }},
        {"the cannon lifted", [](Game& g) { g.player->rect.y -= 6; }},
        {"four lives", [](Game& g) { g.counters.lives = 4; }},
        {"two lives lost in a frame", [](Game& g) { g.counters.lives -= 2; }},
        {"no lives and still playing", [](Game& g) { g.counters.lives = 0; }},
        {"the score falling", [](Game& g) { g.counters.score -= 10; }},
        {"the wave going back", [](Game& g) { g.counters.wave = 0; }},
        {"more hits than shots",
         [](Game& g) { g.counters.total_hits = g.counters.total_shots + 1; }},
        {"a state no key led to", [](Game& g) { g.state = STATE_START; }},
        {"the best score raised in play", [](Game& g) { g.counters.high_score += 1; }},
        {"an invasion leaving a better score unrecorded",
         [](Game& g) {
             g.counters.score = 500;
             g.state = STATE_GAMEOVER;
         }},
        {"an invasion lowering the record to the score",
         [](Game& g) {
             g.counters.score = 500;
             g.state = STATE_GAMEOVER;
             g.counters.high_score = 500;
         },
         [](Game& g) { g.counters.high_score = 900; }},
        {"a last life lost without the best score",
         [](Game& g) {
             g.counters.score = 500;
             g.counters.lives = 0;
             g.state = STATE_GAMEOVER;
         },
         [](Game& g) { g.counters.lives = 1; }},
        {"a multi-shot longer than a power-up gives",
         [](Game& g) { g.player->multi_shot_timer = PowerUp::MULTI_SHOT_FRAMES + 1; }},
        {"a leaking set of debris",
         [](Game& g) {
             for (std::size_t i = 0; i <= GameChecker::MAX_PARTICLES; ++i) {
                 auto particle = std::make_shared<Particle>(100, 100, RED, g.random());
                 g.particles.add(particle);
                 g.all_sprites.add(particle);
             }
         }},
    };
    for (const bool warm : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(warm ? "after a clean frame" : "on the first frame checked");
            Game game(GameOptions{9});
            started(game);
            EXPECT_FALSE(faults_after(game, c, warm).empty());
        }
    }
}

// A broken membership stays broken while nothing joins or leaves a set: it is told
// on each frame, not only the one that broke it.
TEST(GameChecker, ToldOnEveryFrameABrokenMembershipLasts) {
    Game game(GameOptions{9});
    started(game);
    GameChecker checker(game);
    const auto frame = [&] {
        checker.before_frame(nothing());
        game.advance(nothing());
        return checker.after_frame(game);
    };
    ASSERT_TRUE(frame().empty());
    const auto alien = game.aliens.members().back();
    alien->kill();
    game.aliens.add(alien);
    for (int i = 0; i < 3; ++i) {
        const auto faults = frame();
        EXPECT_NE(std::find(faults.begin(), faults.end(),
                            "a member of aliens is missing from all_sprites"),
                  faults.end())
            << "frame " << i;
    }
}

// Every counter, the ones added later too, is held still on the title screen and
// the end screen: the checker compares them whole.
TEST(GameChecker, SeesAnyCounterMoveOutsidePlay) {
    for (const CounterField& field : COUNTER_FIELDS) {
        SCOPED_TRACE(field.word);
        // A plain copy for the lambda (clang 14 cannot capture a structured binding).
        const auto member = field.member;
        for (const State state : {STATE_START, STATE_GAMEOVER}) {
            Game game(GameOptions{9});
            game.state = state;
            const auto faults =
                faults_after(game, {"", [member](Game& g) { ++(g.counters.*member); }});
            EXPECT_NE(std::find(faults.begin(), faults.end(), "the counters changed outside play"),
                      faults.end())
                << state_tag(state);
        }
    }
}

TEST(GameChecker, FollowsTheKeysThroughTheStates) {
    Game game(GameOptions{9});
    GameChecker checker(game);
    const auto frame = [&](std::initializer_list<Key> keys) {
        FrameInput input;
        for (Key key : keys) {
            input.events.push_back(InputEvent::press(key));
        }
        checker.before_frame(input);
        game.advance(input);
        return checker.after_frame(game);
    };
    EXPECT_TRUE(frame({Key::R, Key::Other}).empty());
    EXPECT_TRUE(frame({Key::Space, Key::Space}).empty());
    EXPECT_TRUE(checker.new_game_started());
    EXPECT_TRUE(frame({Key::R, Key::Q}).empty());
    EXPECT_FALSE(checker.new_game_started());
    // A game that ends by the rules: the last life lost, the best score raised.
    game.counters.lives = 1;
    checker = GameChecker(game);
    auto shot =
        std::make_shared<Bullet>(game.player->rect.centerx(), game.player->rect.top() + 5, 4, RED);
    game.alien_bullets.add(shot);
    game.all_sprites.add(shot);
    game.counters.score = 40;
    checker = GameChecker(game);
    EXPECT_TRUE(frame({}).empty());
    EXPECT_EQ(game.state, STATE_GAMEOVER);
    EXPECT_EQ(game.counters.high_score, 40);
    EXPECT_TRUE(frame({Key::Space, Key::R}).empty());
    EXPECT_EQ(game.state, STATE_START);
}

}  // namespace
