#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "gfx/DrawingWatch.h"
#include "objects/SpritePictures.h"
#include "platform/Fonts.h"
#include "platform/Platform.h"

// Sprite pictures made once, by one owner: every sprite of a kind shares its kind's
// picture, no phase of a frame's update draws anything but the cannon's own picture,
// no picture outlives its owner or SDL, and the power-up letter goes into its
// picture as it was rendered.

namespace {

TEST(SpritePictures, SpritesOfAKindShareOnePicture) {
    GameHarness h;
    Random& random = h.random();
    const SpritePictures& b = h.pictures();
    const auto same = [](const Sprite& one, const Sprite& other) {
        return one.image.sdl() != nullptr && one.image.sdl() == other.image.sdl();
    };
    EXPECT_TRUE(same(Bullet(b, 100, 100, -10, GREEN), Bullet(b, 300, 200, -10, GREEN)));
    EXPECT_TRUE(same(Bullet(b, 100, 100, -10, YELLOW, 20), Bullet(b, 0, 0, -10, YELLOW, 20)));
    EXPECT_FALSE(same(Bullet(b, 100, 100, -10, YELLOW, 20), Bullet(b, 0, 0, -10, YELLOW, -20)));
    EXPECT_FALSE(same(Bullet(b, 100, 100, 4, RED), Bullet(b, 0, 0, 4, GREEN)));
    EXPECT_TRUE(same(ShieldPart(b, 0, 0), ShieldPart(b, 80, 470)));
    EXPECT_TRUE(same(MysteryShip(b, random), MysteryShip(b, random)));
    EXPECT_TRUE(
        same(PowerUp(b, 10, 10, PowerUpKind::Multi), PowerUp(b, 200, 50, PowerUpKind::Multi)));
    EXPECT_FALSE(
        same(PowerUp(b, 10, 10, PowerUpKind::Multi), PowerUp(b, 10, 10, PowerUpKind::Shield)));
    // Debris of one colour and side share; the side is the first thing it draws.
    Random again = random;
    const Particle first(b, 10, 10, BLUE, random);
    const Particle twin(b, 400, 300, BLUE, again);
    EXPECT_TRUE(same(first, twin));
    EXPECT_EQ(first.image.width(), twin.image.width());
}

TEST(SpritePictures, NoUpdatePhaseDrawsButTheCannon) {
    // Busy play: sweeping and firing single shots and the spread, the formation shot
    // at and firing back, debris, power-ups dropped and collected, mystery ships,
    // lives lost and a fresh wave.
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

// Every sprite of a kind, made from one book.
std::vector<std::shared_ptr<Sprite>> one_of_every_kind(const SpritePictures& book, Random& random) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int type = 0; type < Alien::TYPE_COUNT; ++type) {
        auto alien = std::make_shared<Alien>(book, 0, 0, type);
        alien->step(1, 0);  // and its other frame
        sprites.push_back(alien);
    }
    for (const ShotLook& look : Bullet::LOOKS) {
        sprites.push_back(std::make_shared<Bullet>(book, 100, 100, -10, look.color, look.angle));
    }
    sprites.push_back(std::make_shared<ShieldPart>(book, 0, 0));
    sprites.push_back(std::make_shared<MysteryShip>(book, random));
    for (const Color color : {PURPLE, BLUE, WHITE, MysteryShip::BURST_COLOR, Player::BURST_COLOR}) {
        for (int i = 0; i < 40; ++i) {  // every side, many times over
            sprites.push_back(std::make_shared<Particle>(book, 10, 10, color, random));
        }
    }
    for (const PowerUpKind kind : POWERUP_KINDS) {
        sprites.push_back(std::make_shared<PowerUp>(book, 10, 10, kind));
    }
    return sprites;
}

// One owner makes every picture, once, and every picture goes with it: a sprite
// that drew a picture of its own, or a picture kept for the life of the process,
// leaves an image counted. The cannon alone draws one of its own, for its shield.
TEST(SpritePictures, TheBookMakesEachPictureOnceAndTakesThemAllWithIt) {
    // No game: it would have made sprites, and so any picture of their own, already.
    const Platform platform;
    const Font letters = open_font("Arial", 16);
    Random random(9);
    const long before = Surface::images_alive();
    {
        const SpritePictures book(letters);
        const long made = Surface::images_alive() - before;
        EXPECT_EQ(made, static_cast<long>(book.size())) << "one image for each picture";
        {
            const auto sprites = one_of_every_kind(book, random);
            EXPECT_EQ(Surface::images_alive() - before, made)
                << "a sprite made a picture of its own";
            const Player cannon(book);
            EXPECT_EQ(Surface::images_alive() - before, made + 1)
                << "the cannon's shielded picture";
        }
        EXPECT_EQ(Surface::images_alive() - before, made);
    }
    EXPECT_EQ(Surface::images_alive(), before) << "a picture outlived the book that made it";
}

// The whole game, played busily, leaves no image behind it: everything it drew went
// before its platform stopped SDL, which would have said so on stderr.
TEST(SpritePictures, NothingAGameDrewOutlivesItsParts) {
    const long before = Surface::images_alive();
    testing::internal::CaptureStderr();
    {
        GameHarness h(5);
        h.start();
        h->player->multi_shot_timer = PowerUp::MULTI_SHOT_FRAMES;
        for (int frame = 0; frame < 600; ++frame) {
            h.frame(frame % 5 == 0 ? std::initializer_list<Key>{Key::Space}
                                   : std::initializer_list<Key>{},
                    HeldKeys{(frame / 90) % 2 == 0, (frame / 90) % 2 == 1});
        }
        ASSERT_GT(Surface::images_alive(), before);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Surface::images_alive(), before);
    EXPECT_EQ(said.find("still held"), std::string::npos) << said;
}

// The book holds the shots and debris the objects' tables list and nothing else:
// asking for another is a fault of ours, refused with its name, never drawn then.
TEST(SpritePictures, AShotOrDebrisNoTableListsIsRefusedByName) {
    GameHarness h;
    const SpritePictures& book = h.pictures();
    struct Case {
        const char* why;
        std::function<void()> ask;
        const char* named;
    };
    for (const Case& c : {
             Case{"a red spread", [&] { book.shot(RED, 20); }, "shot coloured (255, 50, 50) at 20"},
             Case{"an untilted yellow shot of another colour", [&] { book.shot(CYAN, 0); },
                  "shot coloured"},
             Case{"debris too large", [&] { book.debris(RED, Particle::LARGEST_SIDE + 1); },
                  "7 pixels a side"},
             Case{"debris of nothing that bursts", [&] { book.debris(YELLOW, 3); },
                  "debris coloured (255, 230, 50)"},
         }) {
        SCOPED_TRACE(c.why);
        try {
            c.ask();
            ADD_FAILURE() << "handed out a picture no table lists";
        } catch (const std::logic_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
    EXPECT_NO_THROW(book.debris(Alien::color_of(1), Particle::SMALLEST_SIDE));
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
        const Surface& picture = h.pictures().powerup(c.kind);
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
