#include <gtest/gtest.h>

#include <algorithm>

#include "GameHarness.h"

// The formation's march and its fire: the pace by wave and aliens left, the turn at
// the margins, and the alien shots.

namespace {

int leftmost(const GameState& state) {
    int x = SCREEN_WIDTH;
    for (const auto& alien : state.aliens.members()) {
        x = std::min(x, alien->rect.left());
    }
    return x;
}

int rightmost(const GameState& state) {
    int x = 0;
    for (const auto& alien : state.aliens.members()) {
        x = std::max(x, alien->rect.right());
    }
    return x;
}

// A frame in which no alien shot is left to reach the cannon, so a long march is
// not cut short by the game ending.
void calm_frame(GameHarness& h) {
    h.frame();
    for (const auto& shot : h->alien_bullets.sprites()) {
        shot->kill();
    }
}

// Runs frames until the formation has taken one more step; returns the frames taken.
int until_next_step(GameHarness& h) {
    const int frame = h->aliens.members().front()->frame;
    for (int frames = 1; frames <= 100; ++frames) {
        calm_frame(h);
        if (h->aliens.members().front()->frame != frame) {
            return frames;
        }
    }
    ADD_FAILURE() << "the formation did not step";
    return 0;
}

TEST(MarchPace, IntervalByWaveAndAliensLeft) {
    struct Case {
        int wave;
        int aliens_left;
        int interval;
    };
    const Case cases[] = {
        {1, 55, 43},
        {1, 44, 36},
        {1, 33, 29},
        {1, 22, 22},
        {1, 11, 15},
        {1, 5, 11},
        {1, 1, 9},
        {5, 55, 35},
        {5, 44, 29},
        {5, 33, 23},
        {5, 22, 18},
        {5, 11, 12},
        {5, 5, 9},
        {5, 1, 7},
        {13, 55, 20},
        {13, 44, 16},
        {13, 33, 13},
        {13, 22, 10},
        {13, 11, 7},
        {13, 5, 5},
        {13, 1, 4},
        {20, 1, 4},
        // 1.0 - 0.8 * 0.8 comes out just below 0.36 in doubles: 8 frames, not 9.
        {10, 11, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Game::march_interval(Game::base_move_interval_for(c.wave), c.aliens_left),
                  c.interval)
            << "wave " << c.wave << ", " << c.aliens_left << " left";
    }
    // The floor of 3 frames is never reached in play: at least one alien is left
    // whenever the march runs. It holds for an empty formation.
    EXPECT_EQ(Game::march_interval(20, 0), 3);
    EXPECT_EQ(Game::march_interval(10, 0), 3);
}

TEST(MarchPace, FirstStepComesAtFrame43OfWaveOne) {
    GameHarness h;
    h.start();  // frame 1 of the level
    const Rect start = h->aliens.members().front()->rect;
    for (int frame = 2; frame < 43; ++frame) {
        calm_frame(h);
    }
    EXPECT_EQ(h->aliens.members().front()->rect, start);
    EXPECT_EQ(h->move_timer, 42);
    calm_frame(h);
    EXPECT_EQ(h->aliens.members().front()->rect.x, start.x + 12);
    EXPECT_EQ(h->aliens.members().front()->rect.y, start.y);
    EXPECT_EQ(h->move_timer, 0);
    // The next steps follow every 43 frames.
    EXPECT_EQ(until_next_step(h), 43);
}

TEST(MarchPace, DestroyingAliensShortensTheWaitAtOnce) {
    GameHarness h;
    h.start();
    h.frames(9);
    ASSERT_EQ(h->move_timer, 10);
    // With one alien left the interval is 9, and the timer is already past it.
    const auto survivor = h->aliens.members().back();
    for (const auto& alien : h->aliens.sprites()) {
        if (alien != survivor) {
            alien->kill();
        }
    }
    const int x = survivor->rect.x;
    calm_frame(h);
    EXPECT_EQ(survivor->rect.x, x + 12);
    EXPECT_EQ(until_next_step(h), 9);
}

TEST(March, DropsAtTheTenthStepWithoutMovingSideways) {
    GameHarness h;
    h.start();
    ASSERT_EQ(rightmost(h.state()), 682);
    for (int step = 1; step <= 9; ++step) {
        until_next_step(h);
        EXPECT_EQ(rightmost(h.state()), 682 + 12 * step) << "step " << step;
        EXPECT_EQ(h->aliens.members().front()->rect.y, 72);
    }
    EXPECT_EQ(rightmost(h.state()), 790);
    EXPECT_EQ(h->alien_direction, 1);

    until_next_step(h);
    EXPECT_EQ(rightmost(h.state()), 790);
    EXPECT_EQ(h->aliens.members().front()->rect.y, 94);
    EXPECT_EQ(h->alien_direction, -1);

    until_next_step(h);
    EXPECT_EQ(rightmost(h.state()), 778);
    EXPECT_EQ(h->aliens.members().front()->rect.y, 94);
}

TEST(March, TurnsAtTheLeftWithItsLeftEdgeBetween9And20) {
    GameHarness h;
    h.start();
    // Quicken the march; the margins, not the pace, are under test here.
    h->base_move_interval = 3;
    int drops = 0;
    int top = h->aliens.members().front()->rect.y;
    while (drops < 2) {
        const int direction = h->alien_direction;
        const int left_before = leftmost(h.state());
        until_next_step(h);
        const int new_top = h->aliens.members().front()->rect.y;
        if (new_top != top) {
            ++drops;
            EXPECT_EQ(new_top, top + 22);
            EXPECT_EQ(leftmost(h.state()), left_before) << "a drop has no sideways part";
            if (direction == -1) {
                EXPECT_GE(left_before, 9);
                EXPECT_LE(left_before, 20);
            }
            top = new_top;
        }
    }
    EXPECT_EQ(h->alien_direction, 1);
    EXPECT_EQ(leftmost(h.state()), 18);
}

TEST(March, OnlyAnAlienAtTheMarginTurnsTheFormation) {
    GameHarness h;
    h.start();
    h.clear_level();
    // The last alien left sits 11 pixels short of the right margin: one more step,
    // then the drop.
    auto alien = h.place<Alien>(h->aliens, 727, 100, 2);
    h->move_timer = 0;
    h->base_move_interval = 3;
    until_next_step(h);
    EXPECT_EQ(alien->rect, (Rect{739, 100, 42, 32}));
    until_next_step(h);
    EXPECT_EQ(alien->rect, (Rect{739, 122, 42, 32}));
    until_next_step(h);
    EXPECT_EQ(alien->rect, (Rect{727, 122, 42, 32}));
}

TEST(March, AnAlienExactlyOnAMarginTurnsTheFormation) {
    // Touching the margin counts as reaching it; one pixel short does not.
    struct Case {
        int x;
        int direction;
        Rect after;
    };
    const Case cases[] = {
        {738, 1, {738, 122, 42, 32}},  // right edge at 780: drops
        {737, 1, {749, 100, 42, 32}},  // right edge at 779: one more step
        {20, -1, {20, 122, 42, 32}},   // left edge at 20: drops
        {21, -1, {9, 100, 42, 32}},    // left edge at 21: one more step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        GameHarness h;
        h.start();
        h.clear_level();
        auto alien = h.place<Alien>(h->aliens, c.x, 100, 2);
        h->alien_direction = c.direction;
        h->move_timer = 0;
        h->base_move_interval = 3;
        until_next_step(h);
        EXPECT_EQ(alien->rect, c.after);
        const bool dropped = c.after.y != 100;
        EXPECT_EQ(h->alien_direction, dropped ? -c.direction : c.direction);
    }
}

TEST(March, EveryStepFlipsEveryAliensFrameDropsIncluded) {
    GameHarness h;
    h.start();
    h->base_move_interval = 3;
    for (int step = 1; step <= 12; ++step) {
        until_next_step(h);
        for (const auto& alien : h->aliens.members()) {
            ASSERT_EQ(alien->frame, step % 2) << "step " << step;
        }
    }
}

TEST(AlienFire, ShotSpeedInWholePixelsPerFrame) {
    GameHarness h;
    const int expected[] = {4, 4, 5, 5, 6, 6, 6, 7, 7, 8, 8, 8};
    for (int wave = 1; wave <= 12; ++wave) {
        Bullet shot(h.pictures(), 400, 200, Game::alien_shot_speed(wave), RED);
        const int y = shot.rect.y;
        shot.update();
        EXPECT_EQ(shot.rect.y - y, expected[wave - 1]) << "wave " << wave;
    }
}

TEST(AlienFire, ChanceGrowsWithWaveAndSpeedUpUpToTheCap) {
    EXPECT_DOUBLE_EQ(Game::fire_chance(1, 55), 0.0115);
    EXPECT_DOUBLE_EQ(Game::fire_chance(1, 1), 0.0115 + 0.01 * 54.0 / 55.0);
    EXPECT_DOUBLE_EQ(Game::fire_chance(5, 33), 0.01 + 0.0075 + 0.004);
    // The full formation reaches the cap in wave 20, a lone alien in wave 14.
    EXPECT_LT(Game::fire_chance(19, 55), 0.04);
    EXPECT_DOUBLE_EQ(Game::fire_chance(20, 55), 0.04);
    EXPECT_LT(Game::fire_chance(13, 1), 0.04);
    EXPECT_DOUBLE_EQ(Game::fire_chance(14, 1), 0.04);
    EXPECT_DOUBLE_EQ(Game::fire_chance(40, 0), 0.04);
}

TEST(AlienFire, AShotLeavesAShootersBottomCentreAndHarmsNoAlien) {
    GameHarness h;
    h.start();
    h->counters.wave = 20;  // the highest chance, so a shot comes soon
    int frames = 0;
    while (h->alien_bullets.empty() && frames < 2000) {
        h.frame();
        ++frames;
    }
    ASSERT_EQ(h->alien_bullets.size(), 1u);
    const Bullet& shot = *h->alien_bullets.members().front();
    EXPECT_EQ(shot.speed_y, 8.0);
    EXPECT_EQ(shot.speed_x, 0.0);
    const auto& aliens = h->aliens.members();
    const auto shooter = std::ranges::find_if(aliens, [&](const auto& alien) {
        return alien->rect.centerx() == shot.rect.centerx() &&
               alien->rect.bottom() == shot.rect.bottom();
    });
    ASSERT_NE(shooter, aliens.end());
    EXPECT_TRUE((*shooter)->rect.overlaps(shot.rect));
    h.frame();
    EXPECT_EQ(h->aliens.size(), 55u);
}

TEST(AlienFire, AnyAlienMayFireEvenWithOthersBelowIt) {
    int from_top_row = 0;
    int shots = 0;
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        GameHarness h(seed);
        h.start();
        h->counters.wave = 20;  // the highest chance; the march keeps wave 1's pace
        // Fewer than ten steps, so the formation has not dropped yet.
        for (int i = 0; i < 420; ++i) {
            h.frame();
            for (const auto& shot : h->alien_bullets.sprites()) {
                ++shots;
                from_top_row += shot->rect.bottom() == 72 + 32;
                shot->kill();
            }
        }
    }
    EXPECT_GT(shots, 20);
    EXPECT_GT(from_top_row, 0);
    EXPECT_LT(from_top_row, shots);
}

}  // namespace
