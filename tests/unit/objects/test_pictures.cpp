#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "GameHarness.h"
#include "gfx/DrawingWatch.h"
#include "platform/Fonts.h"

// Sprite pictures made once: every sprite of a kind shares its kind's picture, no
// phase of a frame's update draws anything but the cannon's own picture, and the
// power-up letter goes into its picture as it was rendered.

namespace {

TEST(SpritePictures, SpritesOfAKindShareOnePicture) {
    GameHarness h;
    Random& random = h.random();
    const auto same = [](const Sprite& a, const Sprite& b) {
        return a.image.sdl() != nullptr && a.image.sdl() == b.image.sdl();
    };
    EXPECT_TRUE(same(Bullet(100, 100, -10, GREEN), Bullet(300, 200, -10, GREEN)));
    EXPECT_TRUE(same(Bullet(100, 100, -10, YELLOW, 20), Bullet(0, 0, -10, YELLOW, 20)));
    EXPECT_FALSE(same(Bullet(100, 100, -10, YELLOW, 20), Bullet(0, 0, -10, YELLOW, -20)));
    EXPECT_FALSE(same(Bullet(100, 100, 4, RED), Bullet(0, 0, 4, GREEN)));
    EXPECT_TRUE(same(ShieldPart(0, 0), ShieldPart(80, 470)));
    EXPECT_TRUE(same(MysteryShip(random), MysteryShip(random)));
    EXPECT_TRUE(same(PowerUp(10, 10, PowerUpKind::Multi), PowerUp(200, 50, PowerUpKind::Multi)));
    EXPECT_FALSE(same(PowerUp(10, 10, PowerUpKind::Multi), PowerUp(10, 10, PowerUpKind::Shield)));
    // Debris of one colour and side share; the side is the first thing it draws.
    Random again = random;
    const Particle first(10, 10, BLUE, random);
    const Particle twin(400, 300, BLUE, again);
    EXPECT_TRUE(same(first, twin));
    EXPECT_EQ(first.image.width(), twin.image.width());
}

TEST(SpritePictures, NoUpdatePhaseDrawsButTheCannon) {
    // Busy play: sweeping and firing single shots and the spread, the formation shot
    // at and firing back, debris, power-ups dropped and collected, mystery ships,
    // lives lost and a fresh wave. The pictures are kept for the life of the program,
    // so this proves most when the test has its process to itself, as under ctest.
    GameHarness h(5);
    h.start();
    std::size_t drawn_elsewhere = 0;
    int frames_with_powerups = 0;
    int frames_with_ship = 0;
    for (int frame = 0; frame < 4000; ++frame) {
        FrameInput input;
        input.held = (frame / 90) % 2 == 0 ? HeldKeys{true, false} : HeldKeys{false, true};
        if (frame % 5 == 0) {
            input.events.push_back(InputEvent::press(Key::Space));
        }
        h->counters.lives = 3;  // the game goes on however often the cannon is hit
        if (frame % 1000 == 500) {
            h->player->multi_shot_timer = PowerUp::MULTI_SHOT_FRAMES;  // the spread too
        }
        if (frame == 2000) {
            // All but one alien gone: the next kill clears the wave.
            for (const auto& alien : h->aliens.sprites()) {
                if (alien != h->aliens.members().front()) {
                    alien->kill();
                }
            }
        }
        // Taken now: the cannon may be made afresh for a new wave within the frame.
        const Surface* cannon_before = &h->player->shielded_picture();
        DrawingWatch watch;
        h.game().advance(input);
        for (const Surface* target : watch.targets()) {
            // The cannon draws into its own picture while its shield is up.
            const bool cannon = target == &h->player->shielded_picture() || target == cannon_before;
            drawn_elsewhere += cannon ? 0 : 1;
        }
        frames_with_powerups += h->powerups.empty() ? 0 : 1;
        frames_with_ship += h->ufo_group.empty() ? 0 : 1;
    }
    EXPECT_EQ(drawn_elsewhere, 0u) << "drawing or text rendered during update";
    // The frames were as busy as claimed.
    EXPECT_GT(h.sounds().requests(Sound::Explosion), 50);
    EXPECT_GT(h.sounds().requests(Sound::AlienLaser), 50);
    EXPECT_GT(h.sounds().requests(Sound::Powerup), 0);
    EXPECT_GT(frames_with_powerups, 0);
    EXPECT_GT(frames_with_ship, 0);
    EXPECT_GE(h->counters.wave, 2);
}

// The power-up pictures are made once, at start-up; every game after the first asks
// again with a font of its own, of the same face and size, and gets the same
// pictures. A font of another face or size would not show: it is refused aloud.
TEST(SpritePictures, ThePowerUpPicturesAreMadeOnceWithOneFont) {
    GameHarness h;
    const std::uint64_t shield = PowerUp::picture(PowerUpKind::Shield).sealed_id();
    const std::uint64_t multi = PowerUp::picture(PowerUpKind::Multi).sealed_id();
    ASSERT_NE(shield, 0u);

    const Font same_again = open_font(h.font_powerup().family(), h.font_powerup().size());
    EXPECT_NO_THROW(PowerUp::make_pictures(same_again));

    struct Case {
        const char* why;
        const Font& font;
    };
    const Font larger = open_font(h.font_powerup().family(), h.font_powerup().size() + 6);
    for (const Case& c :
         {Case{"another face and size", h.font_main()}, Case{"another size", larger}}) {
        SCOPED_TRACE(c.why);
        try {
            PowerUp::make_pictures(c.font);
            ADD_FAILURE() << "made with one font, asked with another, and nothing said";
        } catch (const std::logic_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(h.font_powerup().path()), std::string::npos) << message;
            EXPECT_NE(message.find(c.font.path() + " at " + std::to_string(c.font.size())),
                      std::string::npos)
                << message;
        }
    }
    // Nothing was drawn again, by any of the calls.
    EXPECT_EQ(PowerUp::picture(PowerUpKind::Shield).sealed_id(), shield);
    EXPECT_EQ(PowerUp::picture(PowerUpKind::Multi).sealed_id(), multi);
    EXPECT_EQ(PowerUp(100, 100, PowerUpKind::Multi).image.sealed_id(), multi);
}

// Before start-up has made them there is no power-up picture to hand out, and none
// is drawn on the spot. Asked in a fresh process of its own ("threadsafe" runs the
// test binary again for just this test), as this one may have made them already.
TEST(SpritePicturesDeathTest, APowerUpPictureBeforeStartUpIsAnError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            try {
                PowerUp::picture(PowerUpKind::Shield);
            } catch (const std::logic_error&) {
                std::exit(3);
            }
            std::exit(0);
        },
        testing::ExitedWithCode(3), "");
}

TEST(SpritePictures, ThePowerUpLetterKeepsItsColourWithItsCoverageAsAlpha) {
    GameHarness h;
    struct Case {
        PowerUpKind kind;
        const char* letter;
        Color color;
    };
    for (const Case& c :
         {Case{PowerUpKind::Shield, "S", CYAN}, Case{PowerUpKind::Multi, "M", YELLOW}}) {
        SCOPED_TRACE(c.letter);
        const Surface letter = h.font_powerup().render(c.letter, c.color);
        const Surface& picture = PowerUp::picture(c.kind);
        int edge_pixels = 0;
        for (int y = 0; y < letter.height(); ++y) {
            for (int x = 0; x < letter.width(); ++x) {
                const Color rendered = letter.pixel(x, y);
                if (rendered.a == 0) {
                    continue;
                }
                edge_pixels += rendered.a < 255 ? 1 : 0;
                // The full colour, with the letter's coverage as alpha: not darkened.
                EXPECT_EQ(picture.pixel(9 + x, 6 + y), c.color.with_alpha(rendered.a))
                    << "at (" << x << ", " << y << ") of the letter";
            }
        }
        EXPECT_GT(edge_pixels, 0) << "an anti-aliased letter has an edge";
    }
}

}  // namespace
