#include <gtest/gtest.h>

#include "BareLevel.h"

// The player's side of the fight: firing, the cap on shots in flight, the spread,
// shots against the formation and shots of both sides against the bunkers.

namespace {

Color opaque(Color c) {
    return {c.r, c.g, c.b};
}

using Fight = BareLevel;

TEST(Firing, ThreeShotCapAndTheLaserOnEveryPress) {
    GameHarness h;
    h.start();
    for (int press = 1; press <= 4; ++press) {
        h.frame({Key::Space});
        EXPECT_EQ(h.sounds().requests(Sound::Laser), press) << "the laser on every press";
        EXPECT_EQ(h->player_bullets.size(), static_cast<std::size_t>(std::min(press, 3)));
        EXPECT_EQ(h->counters.total_shots, std::min(press, 3));
    }
    const auto& shot = *h->player_bullets.members().front();
    EXPECT_EQ(shot.rect.w, 12);
    EXPECT_EQ(shot.rect.h, 24);
    EXPECT_EQ(shot.rect.centerx(), 400);
    // Made at the cannon's top (535) and moved 10 up in each of four frames.
    EXPECT_EQ(shot.rect.bottom(), 535 - 40);
    EXPECT_EQ(opaque(shot.image.pixel(6, 12)), GREEN);
}

TEST(Firing, MultiShotAddsThreePerPressWhateverIsInFlight) {
    GameHarness h;
    h.start();
    h->player->multi_shot_timer = 450;
    h.frame({Key::Space});
    h.frame({Key::Space});
    h.frame({Key::Space});
    EXPECT_EQ(h->player_bullets.size(), 9u);
    EXPECT_EQ(h->counters.total_shots, 9);
    for (const auto& shot : h->player_bullets.members()) {
        EXPECT_EQ(opaque(shot->image.pixel(shot->rect.w / 2, shot->rect.h / 2)), YELLOW);
    }
}

TEST(Firing, SpreadSideShotsAreTiltedAndDriftThreePixelsAFrame) {
    GameHarness h;
    h.start();
    h->player->multi_shot_timer = 450;
    h.frame({Key::Space});
    const auto shots = h->player_bullets.members();
    ASSERT_EQ(shots.size(), 3u);
    // Angles -20, 0, +20 in that order; made at (400, 535), then one move.
    const int drift[] = {-3, 0, 3};
    for (std::size_t i = 0; i < 3; ++i) {
        const Bullet& shot = *shots[i];
        const bool side = i != 1;
        EXPECT_EQ(shot.rect.w, side ? 19 : 12) << i;
        EXPECT_EQ(shot.rect.h, side ? 26 : 24) << i;
        EXPECT_EQ(shot.rect.x, 400 - shot.rect.w / 2 + drift[i]) << i;
        EXPECT_EQ(shot.rect.bottom(), 525) << i;
    }
    std::vector<int> xs;
    for (const auto& shot : shots) {
        xs.push_back(shot->rect.x);
    }
    for (int frame = 1; frame <= 5; ++frame) {
        h.frame();
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(shots[i]->rect.x, xs[i] + drift[i] * frame) << i;
        }
    }
    // The tip leans toward the side the shot drifts to: the topmost drawn row of
    // the left shot lies in its left half, and the other way round.
    auto top_row_mean_x = [](const Surface& image) {
        for (int y = 0; y < image.height(); ++y) {
            int sum = 0;
            int count = 0;
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y).a > 0) {
                    sum += x;
                    ++count;
                }
            }
            if (count > 0) {
                return static_cast<double>(sum) / count;
            }
        }
        return -1.0;
    };
    EXPECT_LT(top_row_mean_x(shots[0]->image), 19 / 2.0);
    EXPECT_GT(top_row_mean_x(shots[2]->image), 19 / 2.0);
}

TEST(Firing, WhenTheMultiShotEndsTheCapCountsTheYellowShotsStillInFlight) {
    GameHarness h;
    h.start();
    h->player->multi_shot_timer = 1;
    h.frame({Key::Space});
    ASSERT_EQ(h->player->multi_shot_timer, 0);
    h.frame({Key::Space});
    EXPECT_EQ(h->player_bullets.size(), 3u);
    EXPECT_EQ(h->counters.total_shots, 3);
}

TEST_F(Fight, OneShotThroughTheGapBetweenTwoRowsTakesBothForOneHit) {
    auto upper = h.place<Alien>(h->aliens, 200, 100, 1);
    auto lower = h.place<Alien>(h->aliens, 200, 145, 2);
    auto shot = h.player_shot_landing_at(221, 149);
    h.frame();
    EXPECT_FALSE(upper->alive());
    EXPECT_FALSE(lower->alive());
    EXPECT_TRUE(bystander->alive());
    EXPECT_FALSE(shot->alive());
    EXPECT_EQ(h->counters.score, 30);
    EXPECT_EQ(h->counters.total_hits, 1);
    // An explosion per alien, at its centre and in its colour.
    ASSERT_EQ(h->particles.size(), 30u);
    const auto& debris = h->particles.members();
    EXPECT_EQ(debris[0]->rect.centerx(), upper->rect.centerx());
    EXPECT_EQ(debris[0]->rect.centery(), upper->rect.centery());
    EXPECT_EQ(opaque(debris[0]->image.pixel(0, 0)), BLUE);
    EXPECT_EQ(debris[15]->rect.centery(), lower->rect.centery());
    EXPECT_EQ(opaque(debris[15]->image.pixel(0, 0)), WHITE);
}

TEST_F(Fight, ATiltedShotCanTakeFourAliensAtOnce) {
    auto a = h.place<Alien>(h->aliens, 100, 100, 1);
    auto b = h.place<Alien>(h->aliens, 155, 100, 1);
    auto c = h.place<Alien>(h->aliens, 100, 145, 2);
    auto d = h.place<Alien>(h->aliens, 155, 145, 2);
    // 19 x 26, drifting 3 right: after its move it spans x 139-158 and y 124-150,
    // across the 13-pixel gaps both ways.
    auto shot = h.place<Bullet>(h->player_bullets, 145, 160, -10.0, YELLOW, 20.0);
    h.frame();
    ASSERT_EQ(shot->rect, (Rect{139, 124, 19, 26}));
    EXPECT_EQ(h->aliens.size(), 1u);
    EXPECT_EQ(h->counters.score, 60);
    EXPECT_EQ(h->counters.total_hits, 1);
    EXPECT_EQ(h->particles.size(), 60u);
}

TEST_F(Fight, ShotsThatOnlyTouchAnAlienMissIt) {
    auto alien = h.place<Alien>(h->aliens, 200, 100, 2);
    // Right edge of the shot on the alien's left edge, and a shot just below it.
    h.player_shot_landing_at(194, 140);
    h.player_shot_landing_at(220, 132 + 24);
    h.frame();
    EXPECT_TRUE(alien->alive());
    EXPECT_EQ(h->counters.total_hits, 0);
    EXPECT_EQ(h->player_bullets.size(), 2u);
}

TEST_F(Fight, ALaterShotOfThePassFindsTheAlienGone) {
    auto alien = h.place<Alien>(h->aliens, 200, 100, 1);
    auto first = h.player_shot_landing_at(210, 120);
    auto second = h.player_shot_landing_at(230, 120);
    h.frame();
    EXPECT_FALSE(first->alive());
    EXPECT_TRUE(second->alive()) << "the alien was already gone for the second shot";
    EXPECT_EQ(h->counters.total_hits, 1);
    EXPECT_EQ(h->counters.score, 20);
    EXPECT_FALSE(alien->alive());
}

TEST_F(Fight, APlayerShotLeavesOnceItsTopIsAboveTheWindow) {
    auto stays = h.place<Bullet>(h->player_bullets, 100, 34, -10.0, GREEN);  // top 10 → 0
    auto goes = h.place<Bullet>(h->player_bullets, 200, 33, -10.0, GREEN);   // top 9 → -1
    h.frame();
    EXPECT_TRUE(stays->alive());
    EXPECT_FALSE(goes->alive());
}

// The real bunkers, and the cannon moved under one of them.
struct BunkerFight : ::testing::Test {
    void SetUp() override {
        h.start();
        for (const auto& alien : h->aliens.sprites()) {
            if (alien != h->aliens.members().front()) {
                alien->kill();
            }
        }
        // Keep the one alien left from marching or firing at the cannon's column.
        h->aliens.members().front()->rect.y = 20;
    }
    std::shared_ptr<ShieldPart> block_at(int x, int y) {
        for (const auto& block : h->shields.members()) {
            if (block->rect.x == x && block->rect.y == y) {
                return block;
            }
        }
        return nullptr;
    }
    GameHarness h;
};

TEST_F(BunkerFight, AShotFiredFromUnderABunkerTakesTheUpperOfTwoRowsAtOnce) {
    h->player->rect.set_centerx(100);
    const auto upper = block_at(88, 494);
    const auto lower = block_at(88, 502);
    ASSERT_TRUE(upper && lower);
    h.frame({Key::Space});
    // Made with its bottom at 535 and moved to 501-525 before the bunker pass, it
    // spans rows 3 and 4; row 3's block in column 1 comes first.
    EXPECT_TRUE(h->player_bullets.empty());
    EXPECT_FALSE(upper->alive());
    EXPECT_TRUE(lower->alive());
    EXPECT_EQ(h->shields.size(), 175u);
    EXPECT_EQ(h->counters.total_shots, 1);
    EXPECT_EQ(h->counters.total_hits, 0);
}

TEST_F(BunkerFight, AShotUpTheBottomOpeningTakesTheBlockAboveIt) {
    h->player->rect.set_centerx(120);
    const auto block = block_at(112, 494);
    ASSERT_TRUE(block);
    h.frame({Key::Space});
    EXPECT_TRUE(h->player_bullets.empty());
    EXPECT_FALSE(block->alive());
    EXPECT_EQ(h->shields.size(), 175u);
}

TEST_F(BunkerFight, ShotsOnTheSameFirstBlockAllGoWithIt) {
    const auto first = block_at(96, 470);
    ASSERT_TRUE(first);
    // Two player shots whose first block is (96, 470), one of them also over the
    // next block to the right.
    auto a = h.player_shot_landing_at(98, 480);
    auto b = h.player_shot_landing_at(104, 480);
    h.frame();
    EXPECT_FALSE(a->alive());
    EXPECT_FALSE(b->alive());
    EXPECT_FALSE(first->alive());
    EXPECT_TRUE(block_at(104, 470)) << "one block for both shots";
    EXPECT_EQ(h->shields.size(), 175u);
}

TEST_F(BunkerFight, AlienShotsWearTheBunkersAfterThePlayersShots) {
    // The player's shot takes (96, 470); the alien shot over (96, 470) and
    // (104, 470) then finds the first gone and takes the next one.
    const auto first = block_at(96, 470);
    const auto second = block_at(104, 470);
    auto mine = h.player_shot_landing_at(98, 480);
    auto theirs = h.alien_shot_landing_at(104, 478);
    h.frame();
    EXPECT_FALSE(mine->alive());
    EXPECT_FALSE(theirs->alive());
    EXPECT_FALSE(first->alive());
    EXPECT_FALSE(second->alive());
    EXPECT_EQ(h->shields.size(), 174u);
    EXPECT_EQ(h->counters.total_hits, 0);
}

TEST_F(BunkerFight, ShotsPassThroughEachOther) {
    auto mine = h.player_shot_landing_at(300, 300);
    auto theirs = h.alien_shot_landing_at(300, 300);
    h.frame();
    EXPECT_TRUE(mine->rect.overlaps(theirs->rect));
    EXPECT_TRUE(mine->alive());
    EXPECT_TRUE(theirs->alive());
}

}  // namespace

namespace {

TEST(Shots, AnAlienShotSlidesOutOfTheWindowBeforeItGoes) {
    GameHarness h;
    SpriteGroup<Bullet> group;
    auto shot = std::make_shared<Bullet>(h.pictures(), 400, 620, 8.0, RED);  // top at 596
    group.add(shot);
    shot->update();
    EXPECT_EQ(shot->rect.top(), 604);
    EXPECT_FALSE(shot->alive());
    auto edge = std::make_shared<Bullet>(h.pictures(), 400, 616, 8.0, RED);  // top at 592
    group.add(edge);
    edge->update();
    EXPECT_EQ(edge->rect.top(), 600);
    EXPECT_TRUE(edge->alive()) << "its top-left corner is still on the window's edge";
}

TEST(Shots, SpreadSideShotsLeaveOnceTheirLeftEdgeCrossesASide) {
    GameHarness h;
    SpriteGroup<Bullet> group;
    auto left = std::make_shared<Bullet>(h.pictures(), 12, 300, -10.0, YELLOW, -20.0);
    auto right = std::make_shared<Bullet>(h.pictures(), 797, 300, -10.0, YELLOW, 20.0);
    group.add(left);
    group.add(right);
    ASSERT_EQ(left->rect.x, 3);
    ASSERT_EQ(right->rect.x, 788);
    for (int frame = 1; frame <= 5; ++frame) {
        left->update();
        right->update();
        EXPECT_EQ(left->alive(), left->rect.x >= 0) << frame;
        EXPECT_EQ(right->alive(), right->rect.x <= 800) << frame;
    }
    EXPECT_FALSE(left->alive());
    EXPECT_FALSE(right->alive());
}

TEST(Shots, GlowIsTheColourBrightenedBy50AndTheCoreIsOpaque) {
    GameHarness h;
    struct Case {
        Color color;
        Color glow;
    };
    for (const Case c : {Case{RED, {255, 100, 100}}, Case{YELLOW, {255, 255, 100}},
                         Case{GREEN, {100, 255, 100}}}) {
        const Bullet shot(h.pictures(), 100, 100, 4.0, c.color);
        const Color glow = shot.image.pixel(6, 1);
        EXPECT_EQ(glow, c.glow.with_alpha(100));
        EXPECT_EQ(shot.image.pixel(5, 12), c.color.with_alpha(255));
        EXPECT_EQ(shot.image.pixel(0, 12).a, 0);
    }
}

}  // namespace
