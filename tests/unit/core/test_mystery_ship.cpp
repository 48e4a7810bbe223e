#include <gtest/gtest.h>

#include <set>

#include "BareLevel.h"
#include "view/HudText.h"

// The mystery ship: its crossing, its appearance, and a shot that destroys it,
// alone or together with aliens.

namespace {

std::shared_ptr<MysteryShip> ship_going(const SpritePictures& pictures, Random& random, int side) {
    for (int i = 0; i < 100; ++i) {
        auto ship = std::make_shared<MysteryShip>(pictures, random);
        if (ship->side == side) {
            return ship;
        }
    }
    return nullptr;
}

TEST(MysteryShip, CrossesIn244FramesToTheRightAnd246ToTheLeft) {
    struct Case {
        int side;
        int start_x;
        int frames;
    };
    GameHarness h;
    Random random(99);
    for (const Case c : {Case{1, -75, 244}, Case{-1, 810, 246}}) {
        auto ship = ship_going(h.pictures(), random, c.side);
        ASSERT_TRUE(ship);
        EXPECT_EQ(ship->rect, (Rect{c.start_x, 50, 70, 35}));
        EXPECT_EQ(ship->speed, 4 * c.side);
        SpriteSlot<MysteryShip> slot;
        slot.add(ship);
        int frames = 0;
        while (!slot.empty() && frames < 1000) {
            ship->update();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << "side " << c.side;
    }
}

TEST(MysteryShip, LeavesOncePast900OrMinus100) {
    GameHarness h;
    Random random(5);
    auto right = ship_going(h.pictures(), random, 1);
    auto left = ship_going(h.pictures(), random, -1);
    SpriteGroup<MysteryShip> group;
    group.add(right);
    group.add(left);
    right->rect.x = 896;
    left->rect.set_right(-96);
    right->update();
    left->update();
    EXPECT_EQ(right->rect.left(), 900);
    EXPECT_EQ(left->rect.right(), -100);
    EXPECT_TRUE(right->alive());
    EXPECT_TRUE(left->alive());
    right->update();
    left->update();
    EXPECT_FALSE(right->alive());
    EXPECT_FALSE(left->alive());
}

TEST(MysteryShip, AppearsOnlyWhileTheSlotIsEmptyAndMovesFromTheNextFrame) {
    GameHarness h(3);
    h.start();
    int frames = 0;
    while (h->ufo_group.empty() && frames < 5000) {
        h.frame();
        ++frames;
    }
    ASSERT_FALSE(h->ufo_group.empty());
    const auto ship = h->ufo_group.sprite();
    EXPECT_TRUE(h->all_sprites.contains(*ship));
    EXPECT_EQ(ship->rect.x, ship->side == 1 ? -75 : 810);
    h.frame();
    EXPECT_EQ(ship->rect.x, ship->side == 1 ? -71 : 806);
    // While it crosses no other ship comes.
    for (int i = 0; i < 200; ++i) {
        h.frame();
        ASSERT_EQ(h->ufo_group.sprite(), ship);
    }
}

// A game in play with a ship parked over (300, 50) and an alien far up on the
// right to keep the wave going.
struct ShipFight : BareLevel {
    void SetUp() override {
        BareLevel::SetUp();
        ship = h.place<MysteryShip>(h->ufo_group, h.random());
        ship->rect.x = 300;
    }
    // A shot fired with Space and moved by hand to land at (x, bottom).
    std::shared_ptr<Bullet> fire_landing_at(int x, int bottom) {
        h.handle_event(InputEvent::press(Key::Space));
        auto shot = h->player_bullets.members().back();
        shot->rect.set_centerx(x);
        shot->rect.set_bottom(bottom + 10);
        return shot;
    }
    std::shared_ptr<MysteryShip> ship;
};

TEST_F(ShipFight, AShotOnAnAlienAndTheShipCountsOneHitAndScoresBoth) {
    auto alien = h.place<Alien>(h->aliens, 320, 75, 1);
    // After its move the shot spans y 70-94: the alien (75-107) and the ship (50-85).
    auto shot = fire_landing_at(340, 94);
    h.frame();
    EXPECT_FALSE(alien->alive());
    EXPECT_FALSE(shot->alive());
    EXPECT_TRUE(h->ufo_group.empty());
    EXPECT_FALSE(ship->alive());
    EXPECT_EQ(h->counters.total_shots, 1);
    EXPECT_EQ(h->counters.total_hits, 1);
    EXPECT_EQ(accuracy_text(h->counters.total_hits, h->counters.total_shots), "100.0%");
    EXPECT_EQ(h->counters.ufos_destroyed, 1);
    EXPECT_EQ(h->shake_amount, 12);
    const int ship_points = h->counters.score - 20;
    EXPECT_TRUE(ship_points == 100 || ship_points == 200 || ship_points == 300)
        << h->counters.score;
    // Debris for the alien in blue, then for the ship in red at its centre.
    ASSERT_EQ(h->particles.size(), 30u);
    const auto& red = *h->particles.members()[15];
    EXPECT_EQ(red.rect.centerx(), ship->rect.centerx());
    EXPECT_EQ(red.rect.centery(), ship->rect.centery());
    const Color c = red.image.pixel(0, 0);
    EXPECT_EQ((Color{c.r, c.g, c.b}), RED);
    // The ship always drops a power-up, at its bottom centre.
    ASSERT_EQ(h->powerups.size(), 1u);
    const PowerUp& powerup = *h->powerups.members().front();
    EXPECT_EQ(powerup.rect.centerx(), ship->rect.centerx());
    EXPECT_EQ(powerup.rect.centery(), ship->rect.bottom());
}

TEST_F(ShipFight, AShotOnTheShipAloneIsOneHit) {
    auto shot = fire_landing_at(340, 80);
    h.frame();
    EXPECT_FALSE(shot->alive());
    EXPECT_EQ(h->counters.total_hits, 1);
    EXPECT_EQ(h->counters.ufos_destroyed, 1);
    EXPECT_EQ(h->powerups.size(), 1u);
    EXPECT_TRUE(h->ufo_group.empty());
}

TEST_F(ShipFight, ALaterShotOfThePassFindsTheSlotEmpty) {
    auto first = fire_landing_at(330, 80);
    auto second = fire_landing_at(350, 80);
    h.frame();
    EXPECT_FALSE(first->alive());
    EXPECT_TRUE(second->alive());
    EXPECT_EQ(h->counters.ufos_destroyed, 1);
    EXPECT_EQ(h->counters.total_hits, 1);
    EXPECT_EQ(h->counters.total_shots, 2);
}

TEST_F(ShipFight, AlienShotsPassTheShip) {
    auto shot = h.alien_shot_landing_at(340, 80);
    h.frame();
    EXPECT_TRUE(shot->alive());
    EXPECT_TRUE(ship->alive());
    EXPECT_TRUE(shot->rect.overlaps(ship->rect));
}

TEST(ShipPoints, AreOneTwoOrThreeHundredEachDrawnAtTheHit) {
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        GameHarness h(seed);
        h.start_bare_level();
        auto ship = h.place<MysteryShip>(h->ufo_group, h.random());
        ship->rect.x = 300;
        h.player_shot_landing_at(340, 80);
        h.frame();
        ASSERT_EQ(h->counters.ufos_destroyed, 1);
        seen.insert(h->counters.score);
    }
    EXPECT_EQ(seen, (std::set<int>{100, 200, 300}));
}

}  // namespace
