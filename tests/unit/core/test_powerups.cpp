#include <gtest/gtest.h>

#include <array>
#include <string>

#include "BareLevel.h"

// Power-ups: the drop from top-row aliens, the fall, and the collection by the
// cannon.

namespace {

// A game in play with the cannon, one alien far up on the right (so the wave is
// not cleared) and one alien of the given type at (300, 100).
struct Level {
    Level(std::uint64_t seed, int alien_type) : h(seed) {
        h.start_bare_level();
        target = h.place<Alien>(h->aliens, 300, 100, alien_type);
    }
    GameHarness h;
    std::shared_ptr<Alien> target;
};

// Runs the frame in which a shot destroys the target in one game, and the same
// frame without the shot, with the explosion made by hand, in an identically
// seeded twin. The twin's random source is then where the first game's would be
// if the destruction drew nothing beyond the explosion.
struct DropTwins {
    DropTwins(std::uint64_t seed, int alien_type) : shot(seed, alien_type), twin(seed, alien_type) {
        shot.h.player_shot_landing_at(321, 120);
        shot.h.frame();
        twin.h.frame();
        twin.h.explode(twin.target->rect.centerx(), twin.target->rect.centery(),
                       twin.target->color);
    }
    Level shot;
    Level twin;
};

TEST(PowerUpDrop, AliensOfTypesOneAndTwoDrawNoRandomNumber) {
    for (int type : {1, 2}) {
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            DropTwins twins(seed, type);
            ASSERT_FALSE(twins.shot.target->alive());
            EXPECT_TRUE(twins.shot.h->powerups.empty());
            EXPECT_EQ(twins.shot.h.random().real(), twins.twin.h.random().real())
                << "type " << type << ", seed " << seed;
        }
    }
}

TEST(PowerUpDrop, ATopRowAlienDropsOnADrawBelowAQuarter) {
    int drops = 0;
    int shield_drops = 0;
    constexpr int seeds = 40;
    for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
        DropTwins twins(seed, 0);
        GameHarness& shot = twins.shot.h;
        Random& next = twins.twin.h.random();
        const bool drop = next.real() < 0.25;
        ASSERT_EQ(shot->powerups.size(), drop ? 1u : 0u) << "seed " << seed;
        EXPECT_EQ(shot->counters.score, 30);
        if (drop) {
            ++drops;
            const PowerUp& powerup = *shot->powerups.members().front();
            // Centred on the alien's bottom centre, and not yet fallen.
            EXPECT_EQ(powerup.rect, (Rect{321 - 15, 132 - 15, 30, 30}));
            EXPECT_EQ(powerup.kind, next.choice(std::span<const PowerUpKind>(POWERUP_KINDS)));
            shield_drops += powerup.kind == PowerUpKind::Shield;
            EXPECT_TRUE(shot->all_sprites.contains(powerup));
        }
        // Nothing else was drawn.
        EXPECT_EQ(shot.random().real(), next.real()) << "seed " << seed;
    }
    // About one in four, and both kinds.
    EXPECT_GT(drops, 3);
    EXPECT_LT(drops, 20);
    EXPECT_GT(shield_drops, 0);
    EXPECT_LT(shield_drops, drops);
}

struct Collect : BareLevel {
    std::shared_ptr<PowerUp> drop(int x, int y, PowerUpKind kind) {
        return h.place<PowerUp>(h->powerups, x, y, kind);
    }
};

TEST_F(Collect, TwoPowerUpsInOneFrameBothTakeEffect) {
    auto shield = drop(390, 550, PowerUpKind::Shield);
    auto multi = drop(410, 550, PowerUpKind::Multi);
    h.frame();
    EXPECT_EQ(h.sounds().requests(Sound::Powerup), 2) << "the powerup sound for each";
    EXPECT_FALSE(shield->alive());
    EXPECT_FALSE(multi->alive());
    EXPECT_TRUE(h->player->is_shielded);
    EXPECT_EQ(h->player->multi_shot_timer, 450);
}

TEST_F(Collect, AMultiReplacesWhatIsLeftRatherThanAdding) {
    h->player->multi_shot_timer = 100;
    drop(400, 550, PowerUpKind::Multi);
    h.frame();
    EXPECT_EQ(h->player->multi_shot_timer, 450);
    // A second shield while one is up changes nothing.
    h->player->is_shielded = true;
    drop(400, 550, PowerUpKind::Shield);
    h.frame();
    EXPECT_TRUE(h->player->is_shielded);
    EXPECT_EQ(h->player->multi_shot_timer, 449);
}

TEST_F(Collect, APowerUpThatMissesTheCannonLeavesOnceItsTopIsBelow600) {
    auto powerup = drop(50, 597 + 15, PowerUpKind::Shield);  // top at 597
    h.frame();
    EXPECT_EQ(powerup->rect.top(), 600);
    EXPECT_TRUE(powerup->alive());
    h.frame();
    EXPECT_FALSE(powerup->alive());
    EXPECT_FALSE(h->player->is_shielded);
}

TEST_F(Collect, APowerUpFallsThroughBunkersAndShotsThreePixelsAFrame) {
    h.reset_level();
    h->move_timer = 0;
    auto powerup = drop(120, 450, PowerUpKind::Multi);
    auto shot = h.player_shot_landing_at(120, 500);
    const int top = powerup->rect.top();
    h.frames(10);
    EXPECT_EQ(powerup->rect.top(), top + 30);
    EXPECT_EQ(powerup->rect.x, 105);
    EXPECT_TRUE(powerup->alive());
    EXPECT_FALSE(shot->alive()) << "the shot went into the bunker";
    EXPECT_EQ(h->shields.size(), 175u) << "only the shot took a block";
}

}  // namespace
