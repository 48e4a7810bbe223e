// The cannon's picture: one made once while the shield is down, so a frame where the
// cannon stands still repaints nothing of it; drawn afresh every frame while the
// shield's ring pulses.

#include <gtest/gtest.h>

#include "GameHarness.h"

namespace {

TEST(PlayerPicture, SealedWithoutTheShieldAndRedrawnWithIt) {
    GameHarness h;
    Player& cannon = *h->player;
    cannon.update();
    const std::uint64_t plain = cannon.image.sealed_id();
    EXPECT_NE(plain, 0u);
    cannon.update();
    EXPECT_EQ(cannon.image.sealed_id(), plain);

    cannon.is_shielded = true;
    cannon.update();
    EXPECT_EQ(cannon.image.sealed_id(), 0u) << "a pulsing ring is never the same picture";
    const Color ring_before = cannon.image.pixel(0, Player::HEIGHT / 2);
    cannon.update();
    EXPECT_NE(cannon.image.pixel(0, Player::HEIGHT / 2).a, ring_before.a) << "the ring pulses";

    cannon.is_shielded = false;
    cannon.update();
    EXPECT_EQ(cannon.image.sealed_id(), plain);
    EXPECT_EQ(cannon.image.pixel(0, Player::HEIGHT / 2).a, 0) << "no ring left";
}

}  // namespace
