#include <gtest/gtest.h>

#include <type_traits>

#include "GameHarness.h"
#include "view/HudText.h"

namespace {

// Outside the game its state is only read: a test, the soak or the bench that lays a
// level out by hand does it through the harness.
static_assert(std::is_const_v<std::remove_reference_t<decltype(std::declval<Game&>().state())>>,
              "the game hands out its state read-only");

TEST(GameLoop, StartsOnTheTitleScreenWithALevelLaidOut) {
    GameHarness h;
    EXPECT_EQ(h->screen, STATE_START);
    EXPECT_EQ(h->counters.high_score, 0);
    EXPECT_EQ(h->counters.lives, 3);
    EXPECT_EQ(h->counters.wave, 1);
    EXPECT_TRUE(h->all_sprites.contains(*h->player));
    EXPECT_EQ(h->all_sprites.members().front(), h->player);
}

TEST(GameLoop, SpaceThenQStartsAGameAndQDoesNothingInPlay) {
    GameHarness h;
    h.frame({Key::Space, Key::Q});
    EXPECT_EQ(h->screen, STATE_PLAYING);
    EXPECT_TRUE(h.game().running());
}

TEST(GameLoop, QThenSpaceQuitsAfterOneFrameOfPlay) {
    GameHarness h;
    h.game().held_keys() = {};
    FrameInput input{{InputEvent::press(Key::Q), InputEvent::press(Key::Space)}, {}};
    h.game().advance(input);
    EXPECT_FALSE(h.game().running());
    EXPECT_EQ(h->screen, STATE_PLAYING);
    // That frame was updated: the formation's march timer moved on.
    EXPECT_EQ(h->move_timer, 1);
}

TEST(GameLoop, TwoSpacesOnTheTitleStartAndFire) {
    GameHarness h;
    h.frame({Key::Space, Key::Space});
    EXPECT_EQ(h->screen, STATE_PLAYING);
    EXPECT_EQ(h->counters.total_shots, 1);
    EXPECT_EQ(h->player_bullets.size(), 1u);
}

TEST(GameLoop, CloseRequestEndsTheProgramAfterThatFrame) {
    GameHarness h;
    h.start();
    const int timer = h->move_timer;
    h.game().advance(FrameInput{{InputEvent::quit()}, {}});
    EXPECT_FALSE(h.game().running());
    EXPECT_EQ(h->move_timer, timer + 1);
}

TEST(GameLoop, ROnTheEndScreenReturnsToTheTitleAndResetsNothing) {
    GameHarness h;
    h.start();
    h->counters.score = 120;
    h->counters.lives = 0;
    h->counters.wave = 4;
    h->screen = STATE_GAMEOVER;
    h.frame({Key::R});
    EXPECT_EQ(h->screen, STATE_START);
    EXPECT_EQ(h->counters.score, 120);
    EXPECT_EQ(h->counters.lives, 0);
    EXPECT_EQ(h->counters.wave, 4);
    h.frame({Key::Space});
    EXPECT_EQ(h->counters.score, 0);
    EXPECT_EQ(h->counters.lives, 3);
    EXPECT_EQ(h->counters.wave, 1);
}

TEST(GameLoop, QQuitsFromTheTitleAndTheEndScreenButNotFromPlay) {
    GameHarness title;
    title.frame({Key::Q});
    EXPECT_FALSE(title.game().running());

    GameHarness end;
    end.start();
    end.frame({Key::Q});
    EXPECT_TRUE(end.game().running());
    end->screen = STATE_GAMEOVER;
    end.frame({Key::Q});
    EXPECT_FALSE(end.game().running());
}

TEST(GameLoop, OutsidePlayOnlyTheStarfieldMoves) {
    GameHarness h;
    const double y = h->starfield.stars[0].y;
    h.frame();
    EXPECT_EQ(h->move_timer, 0);
    EXPECT_NE(h->starfield.stars[0].y, y);
}

TEST(Cannon, StopsThreePixelsOutsideEitherSide) {
    GameHarness h;
    h.start();
    for (int i = 0; i < 100; ++i) {
        h.frame({}, {.left = true});
    }
    EXPECT_EQ(h->player->rect.x, -3);
    for (int i = 0; i < 200; ++i) {
        h.frame({}, {.right = true});
    }
    EXPECT_EQ(h->player->rect.right(), 803);
}

TEST(Cannon, BothArrowsCancelInsideTheWindow) {
    GameHarness h;
    h.start();
    h.frame({}, {.left = true, .right = true});
    EXPECT_EQ(h->player->rect.x, 375);
    // At the left edge the left move is refused and the right one goes ahead.
    h->player->rect.x = -3;
    h.frame({}, {.left = true, .right = true});
    EXPECT_EQ(h->player->rect.x, 3);
}

TEST(Cannon, MultiShotTimerStopsAtZero) {
    GameHarness h;
    h.start();
    h->player->multi_shot_timer = 1;
    h.frame();
    h.frame();
    EXPECT_EQ(h->player->multi_shot_timer, 0);
}

TEST(Starfield, AStarPassing600ReappearsAtTheTopWithANewX) {
    Random random(7);
    Starfield field(random);
    ASSERT_EQ(field.stars.size(), 120u);
    auto& star = field.stars[0];
    star.y = 599.9;
    star.speed = 0.5;
    const int size = star.size;
    const int brightness = star.brightness;
    std::vector<int> xs;
    for (int i = 0; i < 20; ++i) {
        star.y = 599.9;
        field.update(random);
        EXPECT_EQ(star.y, 0);
        EXPECT_GE(star.x, 0);
        EXPECT_LE(star.x, 800);
        xs.push_back(star.x);
    }
    EXPECT_NE(std::ranges::min(xs), std::ranges::max(xs));
    EXPECT_EQ(star.speed, 0.5);
    EXPECT_EQ(star.size, size);
    EXPECT_EQ(star.brightness, brightness);
}

TEST(Starfield, AStarExactlyAt600StaysUntilItPassesIt) {
    Random random(7);
    Starfield field(random);
    auto& star = field.stars[0];
    star.y = 599.5;
    star.speed = 0.5;
    const int x = star.x;
    field.update(random);
    EXPECT_EQ(star.y, 600.0) << "600 is still on the screen's last line";
    EXPECT_EQ(star.x, x);
    field.update(random);
    EXPECT_EQ(star.y, 0.0);
}

TEST(Hud, ScoreHasAtLeastFourDigits) {
    EXPECT_EQ(padded_number("SCORE: ", 0), "SCORE: 0000");
    EXPECT_EQ(padded_number("SCORE: ", 30), "SCORE: 0030");
    EXPECT_EQ(padded_number("SCORE: ", 12345), "SCORE: 12345");
}

TEST(Frame, ScanlinesCoverEveryFourthRowInEveryState) {
    GameHarness h;
    const Color scanline{10, 10, 20};
    auto check = [&] {
        for (int y = 0; y < SCREEN_HEIGHT; y += 4) {
            for (int x = 0; x < SCREEN_WIDTH; ++x) {
                const Color c = h.game().surface().pixel(x, y);
                ASSERT_EQ((Color{c.r, c.g, c.b}), scanline) << x << "," << y;
            }
        }
    };
    h.frame();
    check();
    h.start();
    check();
    h->screen = STATE_GAMEOVER;
    h.frame();
    check();
}

TEST(Frame, PlayShowsTheCannonAndTheFormation) {
    GameHarness h;
    h.start();
    // The cannon's white barrel, at rows that are not scanlines.
    const Color barrel = h.game().surface().pixel(400, 537);
    EXPECT_EQ((Color{barrel.r, barrel.g, barrel.b}), WHITE);
    // Between scanlines the background shows the palette's black where no star is.
    int black = 0;
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
        const Color c = h.game().surface().pixel(x, 2);
        black += (Color{c.r, c.g, c.b}) == BLACK ? 1 : 0;
    }
    EXPECT_GT(black, 700);
}

}  // namespace
