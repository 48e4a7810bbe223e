#include <gtest/gtest.h>

#include <set>

#include "GameHarness.h"

// Which effect each event of play asks for, counted by the sound player whether or
// not a device is there to hear it.

namespace {

struct SoundCues : testing::Test {
    void SetUp() override {
        h.start();
        h.clear_level();
        bystander = h.place<Alien>(h->aliens, 700, 0, 2);  // keeps the wave from clearing
        h->move_timer = 0;
    }
    GameHarness h;
    std::shared_ptr<Alien> bystander;
};

TEST_F(SoundCues, TheShieldAbsorbsAHitWithAnExplosionAndNoDebris) {
    h->player->is_shielded = true;
    h.alien_shot_landing_at(400, 540);
    h.alien_shot_landing_at(410, 540);
    h.frame();
    EXPECT_EQ(h->sounds.requests("explosion"), 1);
    EXPECT_TRUE(h->particles.empty());
}

TEST_F(SoundCues, EveryAlienDestroyedExplodesOnce) {
    h.place<Alien>(h->aliens, 380, 300, 2);
    h.place<Alien>(h->aliens, 380, 345, 1);
    h.player_shot_landing_at(400, 350);  // spans the gap between the two
    h.frame();
    EXPECT_EQ(h->sounds.requests("explosion"), 2);
    EXPECT_EQ(h->particles.size(), 30u);
}

TEST_F(SoundCues, EveryAlienShotAndEveryShipIsHeard) {
    // The sprites are kept alive here, so each one made is counted exactly once.
    std::set<std::shared_ptr<Bullet>> shots;
    std::set<std::shared_ptr<MysteryShip>> ships;
    for (int frame = 0; frame < 3000; ++frame) {
        h.frame();
        for (const auto& shot : h->alien_bullets.members()) {
            shots.insert(shot);
        }
        if (!h->ufo_group.empty()) {
            ships.insert(h->ufo_group.sprite());
        }
        bystander->rect.y = 0;  // no invasion however long it marches
    }
    ASSERT_FALSE(shots.empty());
    ASSERT_FALSE(ships.empty());
    EXPECT_EQ(h->sounds.requests("alien_laser"), static_cast<int>(shots.size()));
    EXPECT_EQ(h->sounds.requests("ufo"), static_cast<int>(ships.size()));
}

}  // namespace
