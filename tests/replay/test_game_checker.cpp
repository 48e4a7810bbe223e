#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "GameChecker.h"
#include "GameHarness.h"

namespace {

// The soak and the fuzz target are only as good as the checker they run: each case
// breaks a game in one way, as a faulty rule would, and the checker must say so.
struct Sabotage {
    const char* what;
    std::function<void(GameHarness&)> apply;  // after a frame, before the check
    std::function<void(GameHarness&)> prepare = [](GameHarness&) {};  // before the checker looks
};

FrameInput nothing() {
    return {};
}

GameHarness& started(GameHarness& h) {
    h.game().advance(FrameInput{{InputEvent::press(Key::Space)}, {}});
    return h;
}

// Checks one clean frame first when `warm`: the checker then skips the walks over
// the sets that did not change, and must still see the sabotage of the next frame.
std::vector<std::string> faults_after(GameHarness& h, const Sabotage& sabotage, bool warm = false) {
    sabotage.prepare(h);
    GameChecker checker(h.state());
    if (warm) {
        checker.before_frame(nothing());
        h.game().advance(nothing());
        const auto faults = checker.after_frame(h.state());
        EXPECT_TRUE(faults.empty()) << "before the sabotage: " << faults.front();
    }
    checker.before_frame(nothing());
    h.game().advance(nothing());
    sabotage.apply(h);
    return checker.after_frame(h.state());
}

TEST(GameChecker, AnUntouchedGameHasNoFaults) {
    GameHarness h(GameOptions{9});
    started(h);
    GameChecker checker(h.state());
    for (int frame = 0; frame < 600; ++frame) {
        const FrameInput input{{InputEvent::press(Key::Space)},
                               {frame % 80 < 40, frame % 80 >= 40}};
        checker.before_frame(input);
        h.game().advance(input);
        const auto faults = checker.after_frame(h.state());
        ASSERT_TRUE(faults.empty()) << "frame " << frame << ": " << faults.front();
    }
}

TEST(GameChecker, SeesEachKindOfBrokenGame) {
    const Sabotage cases[] = {
        {"an alien dropped from all_sprites only",
         [](GameHarness& g) {
             const auto alien = g.state().aliens.members().front();
             alien->kill();
             g.state().aliens.add(alien);
         }},
        {"a block left in all_sprites but no set",
         [](GameHarness& g) {
             const auto block = g.state().shields.members().front();
             block->kill();
             g.state().all_sprites.add(block);
         }},
        {"a ship pushed out of the slot but left in all_sprites",
         [](GameHarness& g) {
             for (int i = 0; i < 2; ++i) {
                 auto ship = std::make_shared<MysteryShip>(g.pictures(), g.random());
                 g.state().ufo_group.add(ship);
                 g.state().all_sprites.add(ship);
             }
         }},
        {"a shot in both shot sets",
         [](GameHarness& g) {
             auto shot = std::make_shared<Bullet>(g.pictures(), 100, 300, 4, RED);
             g.state().alien_bullets.add(shot);
             g.state().player_bullets.add(shot);
             g.state().all_sprites.add(shot);
         }},
        // The counts of these add up, so only the walks over the members see them.
        {"an alien out of all_sprites, a stray block in",
         [](GameHarness& g) {
             const auto alien = g.state().aliens.members().back();
             alien->kill();
             g.state().aliens.add(alien);
             g.state().all_sprites.add(std::make_shared<ShieldPart>(g.pictures(), 0, 0));
         }},
        {"a shot in both shot sets, a block lost from its set",
         [](GameHarness& g) {
             auto shot = std::make_shared<Bullet>(g.pictures(), 100, 300, 4, RED);
             g.state().join(g.state().alien_bullets, shot);
             g.state().player_bullets.add(shot);
             const auto block = g.state().shields.members().front();
             block->kill();
             g.state().all_sprites.add(block);
         }},
        {"a ship kept out of all_sprites, a stray block in",
         [](GameHarness& g) {
             g.state().ufo_group.add(std::make_shared<MysteryShip>(g.pictures(), g.random()));
             g.state().all_sprites.add(std::make_shared<ShieldPart>(g.pictures(), 0, 0));
         }},
        {"the cannon not first",
         [](GameHarness& g) {
             g.state().player->kill();
             g.state().all_sprites.add(g.state().player);
         }},
        {"the cannon off its grid", [](GameHarness& g) { g.state().player->rect.x += 1; }},
        {"the cannon lifted", [](GameHarness& g) { g.state().player->rect.y -= 6; }},
        {"four lives", [](GameHarness& g) { g.state().counters.lives = 4; }},
        {"two lives lost in a frame", [](GameHarness& g) { g.state().counters.lives -= 2; }},
        {"no lives and still playing", [](GameHarness& g) { g.state().counters.lives = 0; }},
        {"the score falling", [](GameHarness& g) { g.state().counters.score -= 10; }},
        {"the wave going back", [](GameHarness& g) { g.state().counters.wave = 0; }},
        {"more hits than shots",
         [](GameHarness& g) {
             g.state().counters.total_hits = g.state().counters.total_shots + 1;
         }},
        {"a state no key led to", [](GameHarness& g) { g.state().screen = STATE_START; }},
        {"the best score raised in play",
         [](GameHarness& g) { g.state().counters.high_score += 1; }},
        {"an invasion leaving a better score unrecorded",
         [](GameHarness& g) {
             g.state().counters.score = 500;
             g.state().screen = STATE_GAMEOVER;
         }},
        {"an invasion lowering the record to the score",
         [](GameHarness& g) {
             g.state().counters.score = 500;
             g.state().screen = STATE_GAMEOVER;
             g.state().counters.high_score = 500;
         },
         [](GameHarness& g) { g.state().counters.high_score = 900; }},
        {"a last life lost without the best score",
         [](GameHarness& g) {
             g.state().counters.score = 500;
             g.state().counters.lives = 0;
             g.state().screen = STATE_GAMEOVER;
         },
         [](GameHarness& g) { g.state().counters.lives = 1; }},
        {"a multi-shot longer than a power-up gives",
         [](GameHarness& g) {
             g.state().player->multi_shot_timer = PowerUp::MULTI_SHOT_FRAMES + 1;
         }},
        {"a leaking set of debris",
         [](GameHarness& g) {
             for (std::size_t i = 0; i <= GameChecker::MAX_PARTICLES; ++i) {
                 auto particle =
                     std::make_shared<Particle>(g.pictures(), 100, 100, RED, g.random());
                 g.state().particles.add(particle);
                 g.state().all_sprites.add(particle);
             }
         }},
    };
    for (const bool warm : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(warm ? "after a clean frame" : "on the first frame checked");
            GameHarness h(GameOptions{9});
            started(h);
            EXPECT_FALSE(faults_after(h, c, warm).empty());
        }
    }
}

// A broken membership stays broken while nothing joins or leaves a set: it is told
// on each frame, not only the one that broke it.
TEST(GameChecker, ToldOnEveryFrameABrokenMembershipLasts) {
    GameHarness h(GameOptions{9});
    started(h);
    GameChecker checker(h.state());
    const auto frame = [&] {
        checker.before_frame(nothing());
        h.game().advance(nothing());
        return checker.after_frame(h.state());
    };
    ASSERT_TRUE(frame().empty());
    const auto alien = h.state().aliens.members().back();
    alien->kill();
    h.state().aliens.add(alien);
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
            GameHarness h(GameOptions{9});
            h.state().screen = state;
            const auto faults =
                faults_after(h, {"", [member](GameHarness& g) { ++(g.state().counters.*member); }});
            EXPECT_NE(std::find(faults.begin(), faults.end(), "the counters changed outside play"),
                      faults.end())
                << state_tag(state);
        }
    }
}

TEST(GameChecker, FollowsTheKeysThroughTheStates) {
    GameHarness h(GameOptions{9});
    GameChecker checker(h.state());
    const auto frame = [&](std::initializer_list<Key> keys) {
        FrameInput input;
        for (Key key : keys) {
            input.events.push_back(InputEvent::press(key));
        }
        checker.before_frame(input);
        h.game().advance(input);
        return checker.after_frame(h.state());
    };
    EXPECT_TRUE(frame({Key::R, Key::Other}).empty());
    EXPECT_TRUE(frame({Key::Space, Key::Space}).empty());
    EXPECT_TRUE(checker.new_game_started());
    EXPECT_TRUE(frame({Key::R, Key::Q}).empty());
    EXPECT_FALSE(checker.new_game_started());
    // A game that ends by the rules: the last life lost, the best score raised.
    h.state().counters.lives = 1;
    checker = GameChecker(h.state());
    auto shot = std::make_shared<Bullet>(h.pictures(), h.state().player->rect.centerx(),
                                         h.state().player->rect.top() + 5, 4, RED);
    h.state().alien_bullets.add(shot);
    h.state().all_sprites.add(shot);
    h.state().counters.score = 40;
    checker = GameChecker(h.state());
    EXPECT_TRUE(frame({}).empty());
    EXPECT_EQ(h.state().screen, STATE_GAMEOVER);
    EXPECT_EQ(h.state().counters.high_score, 40);
    EXPECT_TRUE(frame({Key::Space, Key::R}).empty());
    EXPECT_EQ(h.state().screen, STATE_START);
}

}  // namespace
