#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "GameHarness.h"
#include "TourScript.h"

namespace {

// The first pixel where two screens differ, or nothing.
std::optional<std::pair<int, int>> first_difference(const Surface& a, const Surface& b) {
    const SDL_Surface* sa = a.sdl();
    const SDL_Surface* sb = b.sdl();
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = static_cast<const Uint32*>(
            static_cast<const void*>(static_cast<const Uint8*>(sa->pixels) + y * sa->pitch));
        const auto* rb = static_cast<const Uint32*>(
            static_cast<const void*>(static_cast<const Uint8*>(sb->pixels) + y * sb->pitch));
        // The top byte of a screen pixel is padding.
        for (int x = 0; x < a.width(); ++x) {
            if (((ra[x] ^ rb[x]) & 0x00ffffff) != 0) {
                return std::pair{x, y};
            }
        }
    }
    return std::nullopt;
}

// Two games from one seed, fed the same frames: one repaints only what changed, the
// other paints every frame whole. A third picture keeps only what the first game
// said it changed, copied over from its screen frame by frame: what a display
// shown only those places would show.
class FrameCanvasTwoGames : public ::testing::Test {
protected:
    static constexpr std::uint64_t SEED = 99;

    void step(const FrameInput& input) {
        partial.game().advance(input);
        full.game().advance(input);
        partial.game().compose_frame();
        full.game().compose_frame();
        for (const Rect& place : partial.game().frame_damage()) {
            shown.set_clip(place);
            shown.blit(partial.game().surface(), 0, 0);
        }
        shown.clear_clip();
    }

    GameHarness partial{GameOptions{SEED, false}};
    GameHarness full{GameOptions{SEED, true}};
    Surface shown{SCREEN_WIDTH, SCREEN_HEIGHT, Surface::Alpha::Opaque};
};

// Repainting only what changed must give exactly the frames a full repaint gives,
// and the places it reports must hold every change: through play with shots,
// debris, shake and power-ups, a cleared wave, a lost life, a lost game, the end
// screen, the title and the next game.
TEST_F(FrameCanvasTwoGames, RepaintingOnlyWhatChangedGivesTheFullPictureEveryFrame) {
    TourScript script;
    bool saw_end_screen = false;
    bool saw_second_wave = false;
    bool saw_shake = false;
    for (int frame = 0; frame < TourScript::FRAMES; ++frame) {
        step(script.frame(frame, {&partial, &full}));
        ASSERT_EQ(partial->screen, full->screen);
        saw_end_screen = saw_end_screen || partial->screen == STATE_GAMEOVER;
        saw_second_wave = saw_second_wave || partial->counters.wave > 1;
        saw_shake = saw_shake || partial->shake_amount > 0;
        if (auto at = first_difference(partial.game().surface(), full.game().surface())) {
            FAIL() << "frame " << frame << ": the screen differs at " << at->first << ","
                   << at->second;
        }
        if (auto at = first_difference(shown, full.game().surface())) {
            FAIL() << "frame " << frame << ": the presented places miss a change at " << at->first
                   << "," << at->second;
        }
    }
    EXPECT_TRUE(saw_end_screen);
    EXPECT_TRUE(saw_second_wave);
    EXPECT_TRUE(saw_shake);
}

// What the canvas reports for the display: the whole screen on the first frame and
// whenever it is told to repaint everything, small places in a quiet frame of play
// and nothing at all where nothing moved.
TEST_F(FrameCanvasTwoGames, ReportsTheWholeScreenOnlyWhenItPaintedItWhole) {
    const Rect whole{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
    step({});
    ASSERT_EQ(partial.game().frame_damage().size(), 1u);
    EXPECT_EQ(partial.game().frame_damage()[0], whole);

    step({});
    long changed = 0;
    for (const Rect& place : partial.game().frame_damage()) {
        EXPECT_NE(place, whole);
        changed += static_cast<long>(place.w) * place.h;
    }
    // The title with its stars moving: a sliver of the screen.
    EXPECT_LT(changed, SCREEN_WIDTH * SCREEN_HEIGHT / 50);

    // Stars held still and nothing else moving: nothing to present.
    for (auto& star : partial->starfield.stars) {
        star.speed = 0;
    }
    step({});
    step({});
    EXPECT_TRUE(partial.game().frame_damage().empty());
}

// A picture that may still be drawn on (the cannon's, redrawn every frame) is never
// taken as unchanged, even where it stands still; a sealed one is.
TEST(FrameCanvasPaint, OnlySealedPicturesAtTheSamePlaceAreTheSame) {
    const Picture drawn_on(std::make_shared<const Surface>(4, 4));
    Surface red(4, 4);
    red.fill(RED);
    const Picture sealed = Picture::seal(std::move(red));
    const Picture share = sealed;
    Surface red_again(4, 4);
    red_again.fill(RED);
    const Picture other = Picture::seal(std::move(red_again));
    EXPECT_FALSE(Paint::picture_at(drawn_on, 1, 1).same_as(Paint::picture_at(drawn_on, 1, 1)));
    EXPECT_TRUE(Paint::picture_at(sealed, 1, 1).same_as(Paint::picture_at(share, 1, 1)));
    EXPECT_FALSE(Paint::picture_at(sealed, 1, 1).same_as(Paint::picture_at(sealed, 2, 1)));
    EXPECT_FALSE(Paint::picture_at(sealed, 1, 1).same_as(Paint::picture_at(other, 1, 1)));
    const Rect r{1, 2, 3, 4};
    EXPECT_TRUE(
        Paint::shape(Paint::Kind::Fill, r, RED).same_as(Paint::shape(Paint::Kind::Fill, r, RED)));
    EXPECT_FALSE(
        Paint::shape(Paint::Kind::Fill, r, RED).same_as(Paint::shape(Paint::Kind::Fill, r, BLUE)));
    EXPECT_FALSE(Paint::shape(Paint::Kind::Fill, r, RED)
                     .same_as(Paint::shape(Paint::Kind::Ellipse, r, RED)));
    EXPECT_FALSE(Paint::shape(Paint::Kind::Outline, r, RED, 2)
                     .same_as(Paint::shape(Paint::Kind::Outline, r, RED, 3)));
    EXPECT_FALSE(Paint::shape(Paint::Kind::Fill, r, RED, 0, 2)
                     .same_as(Paint::shape(Paint::Kind::Fill, r, RED, 0, 3)));
}

// A paint holds its picture until the frame is shown, whoever else lets go of it
// first: here nobody else ever held it.
TEST(FrameCanvasPaint, APaintKeepsItsPictureUntilTheFrameIsPainted) {
    Surface screen(16, 16, Surface::Alpha::Opaque);
    FrameCanvas canvas;
    canvas.begin({screen}, BLACK);
    {
        Surface square(4, 4, Surface::Alpha::Opaque);
        square.fill(RED);
        canvas.blit(Picture::seal(std::move(square)), 5, 5);
    }
    canvas.finish();
    EXPECT_EQ(screen.pixel(5, 5), RED);
    EXPECT_EQ(screen.pixel(8, 7), RED);
    EXPECT_EQ(screen.pixel(9, 7), BLACK);
}

}  // namespace
