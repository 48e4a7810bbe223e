#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "GameHarness.h"
#include "view/HudText.h"

// The title and end screens: the texts made from the game's numbers, and where
// they are drawn.

namespace {

constexpr Color BOX_FILL{20, 20, 40};

// Composes the current state's frame with every star moved out of sight, so that
// what lies under a text outside the end screen's box is plain black.
void compose_without_stars(GameHarness& h) {
    h.game().advance(FrameInput{});
    for (auto& star : h->starfield.stars) {
        star.x = -100;
    }
    h.game().compose_frame();
}

// Whether the screen shows `picture` with its top-left at (x, y), drawn over
// `background`. Rows under a scanline are not compared.
bool shows_picture(GameHarness& h, const Surface& picture, int x, int y, Color background) {
    Surface expected(picture.width(), picture.height(), Surface::Alpha::Opaque);
    expected.fill(background);
    expected.blit(picture, 0, 0);
    for (int dy = 0; dy < picture.height(); ++dy) {
        if ((y + dy) % 4 == 0) {
            continue;
        }
        for (int dx = 0; dx < picture.width(); ++dx) {
            const Color want = expected.pixel(dx, dy);
            const Color got = h.game().surface().pixel(x + dx, y + dy);
            if (std::abs(want.r - got.r) > 2 || std::abs(want.g - got.g) > 2 ||
                std::abs(want.b - got.b) > 2) {
                return false;
            }
        }
    }
    return true;
}

// Whether the screen shows `text` with its top-left at (x, y), or centred there.
bool shows_text(GameHarness& h, const std::string& text, const Font& font, Color color, int x,
                int y, Color background, bool centred) {
    const Surface rendered = font.render(text, color);
    if (centred) {
        x -= rendered.width() / 2;
        y -= rendered.height() / 2;
    }
    return shows_picture(h, rendered, x, y, background);
}

TEST(Accuracy, OneDecimalAndAPercentSign) {
    struct Case {
        int hits;
        int shots;
        const char* text;
    };
    for (const Case c :
         {Case{0, 0, "0.0%"}, Case{0, 7, "0.0%"}, Case{5, 8, "62.5%"}, Case{2, 3, "66.7%"},
          Case{1, 3, "33.3%"}, Case{1, 1, "100.0%"}, Case{1234, 1234, "100.0%"}}) {
        EXPECT_EQ(accuracy_text(c.hits, c.shots), c.text) << c.hits << "/" << c.shots;
    }
}

TEST(Accuracy, AShotOnAlienAndShipIsOneHitOfThree) {
    GameHarness h;
    h.start();
    h.clear_level();
    h.place<Alien>(h->aliens, 700, 0, 2);
    auto ship = h.place<MysteryShip>(h->ufo_group, h.random());
    ship->rect.x = 300;
    h.place<Alien>(h->aliens, 320, 75, 1);
    h.place<Alien>(h->aliens, 100, 200, 2);
    // Three shots: one through an alien into the ship, one on an alien, one wide.
    for (int x : {340, 121, 500}) {
        h.handle_event(InputEvent::press(Key::Space));
        h->player_bullets.members().back()->rect.set_centerx(x);
        h->player_bullets.members().back()->rect.set_bottom(x == 121 ? 230 : 104);
    }
    h.frame();
    EXPECT_EQ(h->counters.total_shots, 3);
    EXPECT_EQ(h->counters.total_hits, 2);
    EXPECT_EQ(accuracy_text(h->counters.total_hits, h->counters.total_shots), "66.7%");
}

TEST(TitleScreen, BestScoreStartsAt0000AndShows0030AfterAGameOf30) {
    GameHarness h;
    EXPECT_EQ(padded_number("BEST: ", h->counters.high_score), "BEST: 0000");
    compose_without_stars(h);
    EXPECT_TRUE(shows_text(h, "BEST: 0000", h.font_main(), YELLOW, 400, 510, BLACK, true));

    h.start();
    h.clear_level();
    h.place<Alien>(h->aliens, 700, 0, 2);
    h->counters.score = 30;
    h->counters.lives = 1;
    h.alien_shot_landing_at(400, 545);
    h.frame();
    ASSERT_EQ(h->screen, STATE_GAMEOVER);
    h.frame({Key::R});
    ASSERT_EQ(h->screen, STATE_START);
    EXPECT_EQ(padded_number("BEST: ", h->counters.high_score), "BEST: 0030");
    compose_without_stars(h);
    EXPECT_TRUE(shows_text(h, "BEST: 0030", h.font_main(), YELLOW, 400, 510, BLACK, true));
    EXPECT_FALSE(shows_text(h, "BEST: 0000", h.font_main(), YELLOW, 400, 510, BLACK, true));
}

TEST(TitleScreen, PromptKeepsItsThreeSpaces) {
    GameHarness h;
    compose_without_stars(h);
    EXPECT_TRUE(shows_text(h, "[SPACE] TO START   [Q] TO QUIT", h.font_main(), GRAY, 400, 555,
                           BLACK, true));
    EXPECT_FALSE(
        shows_text(h, "[SPACE] TO START  [Q] TO QUIT", h.font_main(), GRAY, 400, 555, BLACK, true));
    EXPECT_TRUE(shows_text(h, "= 30 PTS", h.font_main(), WHITE, 440, 285, BLACK, true));
    EXPECT_TRUE(shows_text(h, "= ??? PTS", h.font_main(), WHITE, 440, 405, BLACK, true));
}

TEST(TitleScreen, PointTableShowsEachTypesFirstPictureAndWhatItScores) {
    GameHarness h;
    compose_without_stars(h);
    const std::array<const char*, 3> worth{"= 30 PTS", "= 20 PTS", "= 10 PTS"};
    for (int type = 0; type < 3; ++type) {
        const Alien alien(h.pictures(), 0, 0, type);
        EXPECT_TRUE(shows_picture(h, alien.image, 300, 270 + 40 * type, BLACK)) << type;
        EXPECT_TRUE(shows_text(h, worth[static_cast<std::size_t>(type)], h.font_main(), WHITE, 440,
                               285 + 40 * type, BLACK, true))
            << type;
        Alien stepped(h.pictures(), 0, 0, type);
        stepped.step(0, 0);
        EXPECT_FALSE(shows_picture(h, stepped.image, 300, 270 + 40 * type, BLACK)) << type;
    }
}

TEST(EndScreen, ShowsTheGamesCountersWithTheWavesCleared) {
    struct Case {
        int score;
        int wave;
        int ufos;
        int hits;
        int shots;
        const char* waves_cleared;
        const char* accuracy;
    };
    for (const Case c : {Case{0, 1, 0, 0, 0, "0", "0.0%"}, Case{1230, 4, 2, 5, 8, "3", "62.5%"}}) {
        GameHarness h;
        h->screen = STATE_GAMEOVER;
        h->counters.score = c.score;
        h->counters.wave = c.wave;
        h->counters.ufos_destroyed = c.ufos;
        h->counters.total_hits = c.hits;
        h->counters.total_shots = c.shots;
        compose_without_stars(h);
        const Font& font = h.font_main();
        EXPECT_TRUE(shows_text(h, "FINAL SCORE:", font, WHITE, 190, 220, BOX_FILL, false));
        EXPECT_TRUE(
            shows_text(h, std::to_string(c.score), font, YELLOW, 500, 220, BOX_FILL, false));
        EXPECT_TRUE(shows_text(h, "WAVES CLEARED:", font, WHITE, 190, 265, BOX_FILL, false));
        EXPECT_TRUE(shows_text(h, c.waves_cleared, font, WHITE, 500, 265, BOX_FILL, false))
            << "wave " << c.wave;
        EXPECT_TRUE(shows_text(h, "UFOs SMASHED:", font, WHITE, 190, 310, BOX_FILL, false));
        EXPECT_TRUE(shows_text(h, std::to_string(c.ufos), font, RED, 500, 310, BOX_FILL, false));
        EXPECT_TRUE(shows_text(h, "ACCURACY:", font, WHITE, 190, 355, BOX_FILL, false));
        EXPECT_TRUE(shows_text(h, c.accuracy, font, GREEN, 500, 355, BOX_FILL, false));
        EXPECT_TRUE(shows_text(h, "PRESS [R] FOR MENU  |  [Q] TO QUIT", font, GREEN, 400, 500,
                               BLACK, true));
        // The comparison tells one number from another.
        EXPECT_FALSE(shows_text(h, std::to_string(c.wave), font, WHITE, 500, 265, BOX_FILL, false));
    }
}

TEST(EndScreen, AGameEndedInWaveOneClearedNoWave) {
    GameHarness h;
    h.start();
    h->counters.lives = 1;
    h.clear_level();
    h.place<Alien>(h->aliens, 700, 0, 2);
    h.alien_shot_landing_at(400, 545);
    h.frame();
    ASSERT_EQ(h->screen, STATE_GAMEOVER);
    compose_without_stars(h);
    EXPECT_TRUE(shows_text(h, "0", h.font_main(), WHITE, 500, 265, BOX_FILL, false));
}

}  // namespace

// The HUD's multi-shot bar: 150 pixels for a fresh multi-shot, a pixel fewer for
// every three frames gone, none once it runs out.
TEST(Hud, MultiShotBarShrinksWithTheFramesLeft) {
    struct Case {
        int frames_left;
        int width;
    };
    for (const Case c :
         {Case{450, 150}, Case{449, 149}, Case{300, 100}, Case{32, 10}, Case{0, 0}}) {
        GameHarness h;
        h.start();
        h.clear_level();
        h.game().advance(FrameInput{});
        for (auto& star : h->starfield.stars) {
            star.x = -100;
        }
        h->player->multi_shot_timer = c.frames_left;
        h.game().compose_frame();
        int yellow = 0;
        for (int x = 0; x < 200; ++x) {
            yellow += h.game().surface().pixel(x, 53) == YELLOW ? 1 : 0;
        }
        EXPECT_EQ(yellow, c.width) << c.frames_left;
        if (c.width > 0) {
            EXPECT_EQ(h.game().surface().pixel(20, 53), YELLOW) << c.frames_left;
            EXPECT_EQ(h.game().surface().pixel(20 + c.width - 1, 53), YELLOW) << c.frames_left;
        }
    }
}
