#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "BareLevel.h"

// Explosions and the screen shake: the debris and its lifetime, and the shake's
// countdown and its displacement of the playfield's pictures.

namespace {

Color opaque(Color c) {
    return {c.r, c.g, c.b};
}

TEST(Shake, TriggerReplacesWhatIsLeft) {
    GameHarness h;
    h.trigger_shake(15);
    h.trigger_shake(8);
    EXPECT_EQ(h->shake_amount, 8);
    h.trigger_shake(20);
    EXPECT_EQ(h->shake_amount, 20);
}

// A game in play with the cannon, one green block at (200, 301) and an alien far
// up on the right to keep the wave going.
struct ShakeFrames : BareLevel {
    void SetUp() override {
        BareLevel::SetUp();
        block = h.place<ShieldPart>(h->shields, 200, 301);
    }
    // One frame; returns the shake range its picture used, after checking that the
    // block was drawn displaced by the frame's offsets, which lie in that range.
    int frame_and_check_block() {
        h.game().advance(FrameInput{});
        const int range = h->shake_amount;
        const int ox = h->shake_x;
        const int oy = h->shake_y;
        EXPECT_LE(std::abs(ox), range);
        EXPECT_LE(std::abs(oy), range);
        const Random before_drawing = h.random();
        h.game().compose_frame();
        EXPECT_EQ(block->rect, (Rect{200, 301, 8, 8})) << "the shake moves only pictures";
        // The block's picture covers exactly its rect moved by (ox, oy); rows under
        // a scanline are skipped.
        for (int dy = -1; dy <= 8; ++dy) {
            const int y = 301 + oy + dy;
            if (y % 4 == 0) {
                continue;
            }
            const bool inside_rows = dy >= 0 && dy < 8;
            EXPECT_EQ(opaque(h.game().surface().pixel(200 + ox + 4, y)) == GREEN, inside_rows)
                << "range " << range << ", row " << dy;
            if (inside_rows) {
                EXPECT_NE(opaque(h.game().surface().pixel(200 + ox - 1, y)), GREEN)
                    << "range " << range;
                EXPECT_NE(opaque(h.game().surface().pixel(200 + ox + 8, y)), GREEN)
                    << "range " << range;
            }
        }
        // The picture drew no numbers and moved nothing.
        Random after_drawing = h.random();
        EXPECT_EQ(after_drawing.real(), Random(before_drawing).real());
        EXPECT_EQ(h->shake_x, ox);
        EXPECT_EQ(h->shake_y, oy);
        return range;
    }
    std::shared_ptr<ShieldPart> block;
};

TEST_F(ShakeFrames, AShakeOfEightShowsRangesEightDownToOneThenStops) {
    h->player->is_shielded = true;
    h.alien_shot_landing_at(400, 545);
    std::vector<int> ranges;
    for (int i = 0; i < 10; ++i) {
        ranges.push_back(frame_and_check_block());
    }
    EXPECT_EQ(ranges, (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 0, 0}));
}

TEST(Shake, OffsetsAreDrawnLastInTheUpdateOfEveryStateAndDrawingDrawsNone) {
    // Two games alike but for the shake: after a frame's update the shaken one's
    // random source stands two draws, ox and oy, past the other's, in every state.
    for (const State state : {STATE_START, STATE_PLAYING, STATE_GAMEOVER}) {
        SCOPED_TRACE(state_tag(state));
        GameHarness shaken;
        GameHarness still;
        shaken->screen = still->screen = state;
        shaken->shake_amount = 5;
        shaken.game().advance(FrameInput{});
        still.game().advance(FrameInput{});
        const int range = shaken->shake_amount;  // counted down in play only
        EXPECT_EQ(range, state == STATE_PLAYING ? 4 : 5);
        Random predicted = still.random();
        const int ox = predicted.integer(-range, range);
        const int oy = predicted.integer(-range, range);
        EXPECT_EQ(shaken->shake_x, ox);
        EXPECT_EQ(shaken->shake_y, oy);
        EXPECT_EQ(Random(shaken.random()).real(), Random(predicted).real())
            << "ox and oy, and nothing else";
        EXPECT_EQ(still->shake_x, 0);
        EXPECT_EQ(still->shake_y, 0);
        shaken.game().compose_frame();
        EXPECT_EQ(shaken.random().real(), predicted.real()) << "drawing draws no numbers";
        EXPECT_EQ(shaken->shake_amount, range) << "drawing does not count the shake down";
        EXPECT_EQ(shaken->shake_x, ox);
        EXPECT_EQ(shaken->shake_y, oy);
    }
}

TEST_F(ShakeFrames, AShakeLeftWhenTheGameEndsWaitsForTheNextGame) {
    h->counters.lives = 1;
    h.alien_shot_landing_at(400, 545);
    h.frame();
    ASSERT_EQ(h->screen, STATE_GAMEOVER);
    EXPECT_EQ(h->shake_amount, 20);
    h.frames(5);
    h.frame({Key::R});
    h.frames(5);
    EXPECT_EQ(h->shake_amount, 20);
    // Space starts the next game; its first frame counts down before it is drawn.
    h.handle_event(InputEvent::press(Key::Space));
    h.clear_level();
    h.place<Alien>(h->aliens, 700, 0, 2);
    block = h.place<ShieldPart>(h->shields, 200, 301);
    std::vector<int> ranges;
    for (int i = 0; i < 20; ++i) {
        ranges.push_back(frame_and_check_block());
    }
    std::vector<int> expected;
    for (int range = 19; range >= 0; --range) {
        expected.push_back(range);
    }
    EXPECT_EQ(ranges, expected);
}

TEST(Explosion, FifteenDebrisAtThePointInTheColour) {
    GameHarness h;
    h.start();
    const std::size_t before = h->all_sprites.size();
    h.explode(321, 116, PURPLE);
    ASSERT_EQ(h->particles.size(), 15u);
    EXPECT_EQ(h->all_sprites.size(), before + 15);
    for (const auto& particle : h->particles.members()) {
        EXPECT_EQ(particle->rect.centerx(), 321);
        EXPECT_EQ(particle->rect.centery(), 116);
        EXPECT_EQ(opaque(particle->image.pixel(0, 0)), PURPLE);
        EXPECT_TRUE(h->all_sprites.contains(*particle));
    }
}

TEST(Particle, RandomChoicesInTheirOrderAndRanges) {
    GameHarness h;
    Random source(17);
    Random mirror(17);
    int smallest = 99;
    int largest = 0;
    int shortest = 99;
    int longest = 0;
    for (int i = 0; i < 300; ++i) {
        Particle p(h.pictures(), 100, 200, RED, source);
        const int side = mirror.integer(2, 6);
        const double vx = mirror.uniform(-5, 5);
        const double vy = mirror.uniform(-5, 5);
        const int lifetime = mirror.integer(20, 40);
        ASSERT_EQ(p.rect.w, side);
        ASSERT_EQ(p.rect.h, side);
        ASSERT_EQ(p.vel_x, vx);
        ASSERT_EQ(p.vel_y, vy);
        ASSERT_EQ(p.lifetime, lifetime);
        ASSERT_GE(vx, -5);
        ASSERT_LE(vx, 5);
        smallest = std::min(smallest, side);
        largest = std::max(largest, side);
        shortest = std::min(shortest, lifetime);
        longest = std::max(longest, lifetime);
    }
    EXPECT_EQ(smallest, 2);
    EXPECT_EQ(largest, 6);
    EXPECT_EQ(shortest, 20);
    EXPECT_EQ(longest, 40);
}

TEST(Particle, LivesForItsLifetimeInUpdates) {
    GameHarness h;
    Random random(4);
    for (int i = 0; i < 5; ++i) {
        auto p = std::make_shared<Particle>(h.pictures(), 400, 300, WHITE, random);
        SpriteGroup<Particle> group;
        group.add(p);
        const int lifetime = p->lifetime;
        for (int update = 1; update < lifetime; ++update) {
            p->update();
            ASSERT_TRUE(p->alive()) << "update " << update << " of " << lifetime;
        }
        p->update();
        EXPECT_FALSE(p->alive());
    }
}

TEST(Particle, MovesCutTheNewCoordinateTowardZero) {
    GameHarness h;
    struct Case {
        int x;
        double speed;
        int after;
    };
    // Above 0 a move goes by the speed rounded down; below 0 the other way round.
    for (const Case c : {Case{100, -0.3, 99}, Case{100, 0.3, 100}, Case{100, -2.3, 97},
                         Case{100, 2.3, 102}, Case{-100, -0.3, -100}, Case{-100, 0.3, -99},
                         Case{-100, -2.3, -102}, Case{-100, 2.3, -97}}) {
        Random random(1);
        auto p = std::make_shared<Particle>(h.pictures(), 0, 300, WHITE, random);
        p->rect.x = c.x;
        p->vel_x = c.speed;
        p->update();
        EXPECT_EQ(p->rect.x, c.after) << c.x << " moved by " << c.speed;
    }
}

TEST(Particle, DebrisThrownUpwardClimbsAtLeastAPixelAFrameThenFalls) {
    GameHarness h;
    Random random(2);
    Particle p(h.pictures(), 400, 300, WHITE, random);
    p.vel_x = 0;
    p.vel_y = -2.5;
    int y = p.rect.y;
    int frames_rising = 0;
    while (p.vel_y + p.gravity < 0) {
        p.update();
        EXPECT_LE(p.rect.y, y - 1) << "at speed " << p.vel_y;
        y = p.rect.y;
        ++frames_rising;
    }
    EXPECT_GE(frames_rising, 24);
    // It stays level while its downward speed is below a pixel, then falls.
    for (int i = 0; i < 9; ++i) {
        p.update();
        EXPECT_EQ(p.rect.y, y) << "at speed " << p.vel_y;
    }
    for (int i = 0; i < 20; ++i) {
        p.update();
    }
    EXPECT_GT(p.rect.y, y);

    // A slow climb of 0.3 still takes a pixel in each of two frames.
    Particle slow(h.pictures(), 400, 300, WHITE, random);
    slow.vel_x = 0;
    slow.vel_y = -0.3;
    const int start = slow.rect.y;
    slow.update();
    slow.update();
    EXPECT_EQ(slow.rect.y, start - 2);
    slow.update();
    EXPECT_EQ(slow.rect.y, start - 2);
}

}  // namespace
