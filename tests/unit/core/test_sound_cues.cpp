#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <tuple>

#include "BareLevel.h"
#include "Environment.h"

// Which effect each event of play asks for, counted by the sound player whether or
// not a device is there to hear it.

namespace {

using SoundCues = BareLevel;

TEST_F(SoundCues, TheShieldAbsorbsAHitWithAnExplosionAndNoDebris) {
    h->player->is_shielded = true;
    h.alien_shot_landing_at(400, 540);
    h.alien_shot_landing_at(410, 540);
    h.frame();
    EXPECT_EQ(h.sounds().requests(Sound::Explosion), 1);
    EXPECT_TRUE(h->particles.empty());
}

TEST_F(SoundCues, EveryAlienDestroyedExplodesOnce) {
    h.place<Alien>(h->aliens, 380, 300, 2);
    h.place<Alien>(h->aliens, 380, 345, 1);
    h.player_shot_landing_at(400, 350);  // spans the gap between the two
    h.frame();
    EXPECT_EQ(h.sounds().requests(Sound::Explosion), 2);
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
    EXPECT_EQ(h.sounds().requests(Sound::AlienLaser), static_cast<int>(shots.size()));
    EXPECT_EQ(h.sounds().requests(Sound::Ufo), static_cast<int>(ships.size()));
}

}  // namespace

namespace {

// A seed fixes the game whether or not audio could start: replays made on a
// machine with sound hold on one without.
TEST(SeededGame, IsTheSameWithAndWithoutAudio) {
    auto play = [](const char* audio_driver) {
        const std::string saved =
            std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
        test_environment::set("SDL_AUDIODRIVER", audio_driver);
        testing::internal::CaptureStdout();
        GameHarness h(77);
        testing::internal::GetCapturedStdout();
        test_environment::set("SDL_AUDIODRIVER", saved.c_str());
        h.start();
        for (int frame = 0; frame < 600; ++frame) {
            h.frame(frame % 5 == 0 ? std::initializer_list<Key>{Key::Space}
                                   : std::initializer_list<Key>{},
                    {.left = frame % 200 < 100, .right = frame % 200 >= 100});
        }
        return std::tuple(h.sounds().enabled(), h->counters.score, h->counters.lives,
                          h->counters.total_hits, h->starfield.stars.front().x, h->aliens.size());
    };
    const auto with_sound = play("dummy");
    const auto silent = play("no-such-audio-driver");
    EXPECT_TRUE(std::get<0>(with_sound));
    EXPECT_FALSE(std::get<0>(silent));
    EXPECT_EQ(std::get<1>(with_sound), std::get<1>(silent));
    EXPECT_EQ(std::get<2>(with_sound), std::get<2>(silent));
    EXPECT_EQ(std::get<3>(with_sound), std::get<3>(silent));
    EXPECT_EQ(std::get<4>(with_sound), std::get<4>(silent));
    EXPECT_EQ(std::get<5>(with_sound), std::get<5>(silent));
}

}  // namespace
