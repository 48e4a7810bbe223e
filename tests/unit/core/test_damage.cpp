#include <gtest/gtest.h>

#include "BareLevel.h"

// How play ends a life, a wave and a game: alien shots on the cannon, the shield,
// the cleared formation, the invasion and the best score.

namespace {

struct Damage : BareLevel {
    // An alien shot that will overlap the cannon after this frame's move.
    void shot_on_cannon(int dx = 0) {
        h.alien_shot_landing_at(h->player->rect.centerx() + dx, h->player->rect.top() + 10);
    }
};

TEST_F(Damage, TheShieldAbsorbsEveryShotOfTheFrameAndTheNextHitCostsALife) {
    h->player->is_shielded = true;
    shot_on_cannon(-10);
    shot_on_cannon(10);
    h.frame();
    EXPECT_TRUE(h->alien_bullets.empty());
    EXPECT_FALSE(h->player->is_shielded);
    EXPECT_EQ(h->counters.lives, 3);
    EXPECT_EQ(h->shake_amount, 8);
    EXPECT_TRUE(h->particles.empty()) << "an absorbed hit throws no debris";

    shot_on_cannon();
    h.frame();
    EXPECT_EQ(h->counters.lives, 2);
    EXPECT_EQ(h->shake_amount, 20);
}

TEST_F(Damage, ALostLifeRecentresTheCannonAndEndsTheMultiShot) {
    h->player->rect.x = 100;
    h->player->multi_shot_timer = 200;
    shot_on_cannon(-10);
    shot_on_cannon(10);
    const Rect cannon = h->player->rect;
    h.frame();
    EXPECT_EQ(h->counters.lives, 2) << "shots touching in one frame count as one hit";
    EXPECT_TRUE(h->alien_bullets.empty());
    EXPECT_EQ(h->player->rect.centerx(), 400);
    EXPECT_EQ(h->player->rect.y, 535);
    EXPECT_EQ(h->player->multi_shot_timer, 0);
    EXPECT_EQ(h->shake_amount, 20);
    EXPECT_EQ(h->screen, STATE_PLAYING);
    // The debris flies from where the cannon was hit, in green.
    ASSERT_EQ(h->particles.size(), 15u);
    EXPECT_EQ(h->particles.members()[0]->rect.centerx(), cannon.centerx());
    EXPECT_EQ(h->particles.members()[0]->rect.centery(), cannon.centery());
    const Color c = h->particles.members()[0]->image.pixel(0, 0);
    EXPECT_EQ((Color{c.r, c.g, c.b}), GREEN);
}

TEST_F(Damage, AShotThatMissesTheCannonChangesNothing) {
    // Its right edge on the cannon's left edge: touching is not overlapping.
    h.alien_shot_landing_at(h->player->rect.left() - 6, h->player->rect.top() + 10);
    h.frame();
    EXPECT_EQ(h->counters.lives, 3);
    EXPECT_EQ(h->alien_bullets.size(), 1u);
}

TEST_F(Damage, TheLastLifeEndsTheGameAndRaisesTheBest) {
    h->counters.lives = 1;
    h->counters.score = 30;
    shot_on_cannon();
    h.frame();
    EXPECT_EQ(h->screen, STATE_GAMEOVER);
    EXPECT_EQ(h->counters.lives, 0);
    EXPECT_EQ(h->counters.high_score, 30);
    EXPECT_EQ(h->shake_amount, 20);
    // The end screen shows the counters as they are; play is frozen.
    const int timer = h->move_timer;
    h.frame();
    EXPECT_EQ(h->move_timer, timer);
}

TEST_F(Damage, TheLastLifeAndTheLastAlienInOneFrame) {
    h->counters.lives = 1;
    bystander->rect = {300, 100, 42, 32};
    h.player_shot_landing_at(321, 120);
    shot_on_cannon();
    h.frame();
    EXPECT_EQ(h->screen, STATE_GAMEOVER);
    EXPECT_EQ(h->counters.score, 10) << "points still count in the frame the game ends";
    EXPECT_EQ(h->counters.high_score, 10);
    // The wave still counts as cleared and the next level is laid out.
    EXPECT_EQ(h->counters.wave, 2);
    EXPECT_EQ(h->aliens.size(), 55u);
    EXPECT_EQ(h->aliens.members().front()->rect.y, 84);
    EXPECT_EQ(h->shields.size(), 176u);
    EXPECT_TRUE(h->particles.empty());
}

TEST_F(Damage, AClearedWaveLaysOutTheNextAndKeepsScoreLivesAndShake) {
    h->counters.lives = 2;
    h->player->is_shielded = true;
    h->player->multi_shot_timer = 300;
    h->player->rect.x = 50;
    h.trigger_shake(5);
    h.place<PowerUp>(h->powerups, 200, 200, PowerUpKind::Multi);
    bystander->rect = {300, 100, 42, 32};
    h.player_shot_landing_at(321, 120);
    h.frame();
    EXPECT_EQ(h->screen, STATE_PLAYING);
    EXPECT_EQ(h->counters.wave, 2);
    EXPECT_EQ(h->counters.score, 10);
    EXPECT_EQ(h->counters.lives, 2);
    EXPECT_EQ(h->shake_amount, 4);
    EXPECT_EQ(h->base_move_interval, 41);
    // A new cannon at the centre without shield or multi-shot, and nothing left over.
    EXPECT_EQ(h->player->rect.centerx(), 400);
    EXPECT_FALSE(h->player->is_shielded);
    EXPECT_EQ(h->player->multi_shot_timer, 0);
    EXPECT_TRUE(h->particles.empty());
    EXPECT_TRUE(h->powerups.empty());
    EXPECT_TRUE(h->player_bullets.empty());
    EXPECT_EQ(h->all_sprites.size(), 232u);
}

TEST_F(Damage, InvasionEndsTheGameWhenAnAlienReachesTheCannonsLine) {
    bystander->rect = {600, 535 - 32 - 1, 42, 32};  // bottom at 534
    h.frame();
    EXPECT_EQ(h->screen, STATE_PLAYING);
    bystander->rect.y += 1;  // bottom at 535
    h.frame();
    EXPECT_EQ(h->screen, STATE_GAMEOVER);
    EXPECT_EQ(h->counters.lives, 3);
}

// The best score is raised by either road out of a game when the score beats it,
// and never lowered.
TEST(BestScore, RaisedByEitherEndOnlyWhenBeaten) {
    enum class End { LastLife, Invasion };
    struct Case {
        End end;
        int best_before;
        int score;
        int best_after;
    };
    const Case cases[] = {
        {End::LastLife, 0, 30, 30},    {End::LastLife, 500, 30, 500},  {End::Invasion, 0, 30, 30},
        {End::Invasion, 500, 30, 500}, {End::Invasion, 500, 900, 900}, {End::LastLife, 40, 40, 40},
    };
    for (const Case& c : cases) {
        GameHarness h;
        h->counters.high_score = c.best_before;
        auto alien = h.start_bare_level();
        h->counters.score = c.score;
        if (c.end == End::LastLife) {
            h->counters.lives = 1;
            h.alien_shot_landing_at(400, 545);
        } else {
            alien->rect.y = 535 - 32;
        }
        h.frame();
        EXPECT_EQ(h->screen, STATE_GAMEOVER);
        EXPECT_EQ(h->counters.high_score, c.best_after)
            << (c.end == End::LastLife ? "last life" : "invasion") << ", best " << c.best_before
            << ", score " << c.score;
    }
}

TEST(BestScore, ANewGameKeepsTheBestAndResetsTheCounters) {
    GameHarness h;
    h.start();
    h->counters.score = 250;
    h->counters.total_shots = 9;
    h->counters.total_hits = 4;
    h->counters.ufos_destroyed = 1;
    h->counters.lives = 1;
    h.clear_level();
    h.place<Alien>(h->aliens, 700, 0, 2);
    h.alien_shot_landing_at(400, 545);
    h.frame();
    ASSERT_EQ(h->screen, STATE_GAMEOVER);
    h.frame({Key::R});
    h.frame({Key::Space});
    EXPECT_EQ(h->counters.high_score, 250);
    EXPECT_EQ(h->counters.score, 0);
    EXPECT_EQ(h->counters.total_shots, 0);
    EXPECT_EQ(h->counters.total_hits, 0);
    EXPECT_EQ(h->counters.ufos_destroyed, 0);
    EXPECT_EQ(h->counters.lives, 3);
}

}  // namespace
