#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "GameHarness.h"

// The layout of a level: the formation for the wave and the four bunkers, and the
// join orders that scoring, the march and the bunker hits depend on.

namespace {

TEST(Layout, BaseIntervalAndStartHeightFollowTheWave) {
    struct Case {
        int wave;
        int base_interval;
        int top;
    };
    for (const Case c : {Case{1, 43, 72}, Case{2, 41, 84}, Case{12, 21, 204}, Case{13, 20, 216},
                         Case{14, 20, 220}, Case{30, 20, 220}}) {
        EXPECT_EQ(Game::base_move_interval_for(c.wave), c.base_interval) << "wave " << c.wave;
        EXPECT_EQ(Game::formation_top(c.wave), c.top) << "wave " << c.wave;
    }
}

TEST(Layout, WaveOneFormationCornersTypesAndExtent) {
    GameHarness h;
    const auto& aliens = h->aliens.members();
    ASSERT_EQ(aliens.size(), 55u);
    EXPECT_EQ(h->base_move_interval, 43);
    EXPECT_EQ((std::pair{aliens.front()->rect.x, aliens.front()->rect.y}), (std::pair{90, 72}));
    EXPECT_EQ((std::pair{aliens.back()->rect.x, aliens.back()->rect.y}), (std::pair{640, 252}));
    EXPECT_EQ(aliens.back()->rect.right(), 682);
    EXPECT_EQ(aliens.back()->rect.bottom(), 284);
    // Row by row, each row from the left; rows 0, 1-2 and 3-4 are types 0, 1 and 2.
    constexpr int types[5] = {0, 1, 1, 2, 2};
    for (int i = 0; i < 55; ++i) {
        const int row = i / 11;
        const int column = i % 11;
        const Alien& alien = *aliens[static_cast<std::size_t>(i)];
        EXPECT_EQ(alien.rect, (Rect{90 + 55 * column, 72 + 45 * row, 42, 32})) << i;
        EXPECT_EQ(alien.alien_type, types[row]) << i;
        EXPECT_EQ(alien.frame, 0) << i;
    }
}

TEST(Layout, LateWavesStartWithTheTopRowAt220) {
    GameHarness h;
    h.start();
    h->counters.wave = 14;
    h.reset_level();
    EXPECT_EQ(h->aliens.members().front()->rect.y, 220);
    EXPECT_EQ(h->aliens.members().back()->rect.bottom(), 432);
    EXPECT_EQ(h->base_move_interval, 20);
}

TEST(Layout, FourBunkersOf44BlocksWithCutCornersAndABottomOpening) {
    GameHarness h;
    const auto& blocks = h->shields.members();
    ASSERT_EQ(blocks.size(), 176u);

    // Expected cells, in the blocks' join order: bunkers left to right, rows top to
    // bottom, columns left to right.
    std::vector<Rect> expected;
    for (int left : {80, 280, 480, 680}) {
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 10; ++column) {
                const bool cut_corner = row == 0 && (column < 2 || column > 7);
                const bool opening = row == 4 && (column == 4 || column == 5);
                if (!cut_corner && !opening) {
                    expected.push_back({left + 8 * column, 470 + 8 * row, 8, 8});
                }
            }
        }
    }
    ASSERT_EQ(expected.size(), 176u);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i]->rect, expected[i]) << "block " << i;
    }
    for (int bunker = 0; bunker < 4; ++bunker) {
        int count = 0;
        for (const auto& block : blocks) {
            count += block->rect.x >= 80 + 200 * bunker && block->rect.x < 160 + 200 * bunker;
        }
        EXPECT_EQ(count, 44) << "bunker " << bunker;
    }
    // The blocks cover y 470 to 510; the cannon's top is at 535.
    EXPECT_EQ(blocks.back()->rect.bottom(), 510);
    EXPECT_EQ(h->player->rect.top(), 535);
}

TEST(Layout, JoinOrderIsCannonThenFormationThenBlocks) {
    GameHarness h;
    const auto& all = h->all_sprites.members();
    ASSERT_EQ(all.size(), 1u + 55u + 176u);
    EXPECT_EQ(all[0], h->player);
    for (std::size_t i = 0; i < 55; ++i) {
        EXPECT_EQ(all[1 + i], h->aliens.members()[i]) << i;
    }
    for (std::size_t i = 0; i < 176; ++i) {
        EXPECT_EQ(all[56 + i], h->shields.members()[i]) << i;
    }
}

TEST(Layout, EveryNewLevelIsWholeAndDropsTheOldOne) {
    GameHarness h;
    h.start();
    h->shields.members().front()->kill();
    h->aliens.members().front()->kill();
    h.place<Bullet>(h->alien_bullets, 100, 300, 4.0, RED);
    h.explode(200, 200, RED);
    h->counters.wave = 3;
    h.reset_level();
    EXPECT_EQ(h->aliens.size(), 55u);
    EXPECT_EQ(h->shields.size(), 176u);
    EXPECT_TRUE(h->alien_bullets.empty());
    EXPECT_TRUE(h->particles.empty());
    EXPECT_EQ(h->all_sprites.size(), 232u);
    EXPECT_EQ(h->aliens.members().front()->rect.y, 96);
    EXPECT_EQ(h->alien_direction, 1);
    EXPECT_EQ(h->move_timer, 0);
}

TEST(Layout, AliensOverABunkerLeaveItWhole) {
    GameHarness h;
    h.start();
    // Bring the formation's bottom row down over the bunkers, still above the
    // cannon's line; nothing tests aliens against blocks.
    for (const auto& alien : h->aliens.members()) {
        alien->rect.y += 488 - 252;
    }
    h->move_timer = 0;
    h.frame();
    EXPECT_EQ(h->screen, STATE_PLAYING);
    EXPECT_EQ(h->shields.size(), 176u);
    EXPECT_EQ(h->aliens.size(), 55u);
}

}  // namespace

namespace {

bool same_picture(const Surface& a, const Surface& b) {
    if (a.width() != b.width() || a.height() != b.height()) {
        return false;
    }
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!(a.pixel(x, y) == b.pixel(x, y))) {
                return false;
            }
        }
    }
    return true;
}

TEST(AlienMember, TypeDecidesPointsAndColourWhereverItIs) {
    GameHarness h;
    struct Case {
        int type;
        int points;
        Color color;
    };
    for (const Case c : {Case{0, 30, PURPLE}, Case{1, 20, BLUE}, Case{2, 10, WHITE}}) {
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{640, 400}}) {
            const Alien alien(h.pictures(), x, y, c.type);
            EXPECT_EQ(alien.points, c.points);
            EXPECT_EQ(alien.color, c.color);
            EXPECT_EQ(alien.rect, (Rect{x, y, 42, 32}));
        }
    }
}

TEST(AlienMember, EveryStepFlipsThePictureAndTwoBringItBack) {
    GameHarness h;
    for (int type = 0; type < 3; ++type) {
        Alien alien(h.pictures(), 100, 100, type);
        const Alien fresh(h.pictures(), 0, 0, type);
        alien.step(0, 22);  // a drop flips the frame too
        EXPECT_EQ(alien.frame, 1);
        EXPECT_EQ(alien.rect, (Rect{100, 122, 42, 32}));
        EXPECT_FALSE(same_picture(alien.image, fresh.image)) << "type " << type;
        alien.step(-12, 0);
        EXPECT_EQ(alien.frame, 0);
        EXPECT_EQ(alien.rect, (Rect{88, 122, 42, 32}));
        EXPECT_TRUE(same_picture(alien.image, fresh.image)) << "type " << type;
    }
}

}  // namespace
