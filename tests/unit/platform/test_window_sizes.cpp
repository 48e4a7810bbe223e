// The game in a window of any size: what the window holds after every present is
// exactly one stretch of the full repaint of the same frame (whole_stretch, made
// without the game's scaler), through sizes changed again and again.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>

#include "GameHarness.h"
#include "TourScript.h"
#include "WholeStretch.h"
#include "WindowOf.h"

namespace {

// Two games from one seed fed the same frames: one shown in a window whose size the
// test changes, presenting only what changed; the other painted whole every frame,
// in its own window of the game's size, as the oracle.
class WindowSizes : public ::testing::Test {
protected:
    static constexpr std::uint64_t SEED = 41;

    void SetUp() override {
        window = window_of(shown.game().surface());
        ASSERT_NE(window, nullptr);
    }

    void resize(int w, int h) {
        SDL_SetWindowSize(window, w, h);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // One frame of the tour in both games; the shown one presents.
    void step() {
        const FrameInput input = script.frame(frame++, {&shown, &full});
        shown.game().advance(input);
        full.game().advance(input);
        shown.game().draw();
        full.game().compose_frame();
        highest_wave = std::max(highest_wave, shown->counters.wave);
    }

    // What the shown window holds, against the full repaint scaled whole.
    std::string difference() {
        int w = 0;
        int h = 0;
        SDL_GetWindowSizeInPixels(window, &w, &h);
        return window_difference(SDL_GetWindowSurface(window),
                                 whole_stretch(full.game().surface(), w, h));
    }

    GameHarness shown{GameOptions{SEED, false}};
    GameHarness full{GameOptions{SEED, true}};
    SDL_Window* window = nullptr;
    TourScript script;
    int frame = 0;
    int highest_wave = 0;
};

// Sizes changed between frames, over and over, some of them back to the game's own
// size at once, so that the window's new surface may well lie where the old one was:
// every frame after a change is painted and presented whole, and every window holds
// the whole picture.
TEST_F(WindowSizes, SizesChangingEveryFewFramesNeverLoseThePicture) {
    struct Change {
        int w;
        int h;
        bool through_another;  // set to another size first, in the same frame
    };
    const Change changes[] = {
        {640, 480, false},
        {SCREEN_WIDTH, SCREEN_HEIGHT, false},
        {SCREEN_WIDTH, SCREEN_HEIGHT, true},
        {1000, 700, false},
        {1000, 700, true},
        {1600, 1200, false},
        {SCREEN_WIDTH, SCREEN_HEIGHT, false},
        {SCREEN_WIDTH, SCREEN_HEIGHT, true},
    };
    for (int round = 0; round < 3; ++round) {
        for (const Change& change : changes) {
            if (change.through_another) {
                SDL_SetWindowSize(window, 700, 500);
            }
            resize(change.w, change.h);
            step();
            const std::string where = std::to_string(change.w) + "x" + std::to_string(change.h) +
                                      (change.through_another ? " by way of another size" : "") +
                                      ", round " + std::to_string(round);
            EXPECT_TRUE(shown.game().last_presented().whole) << where;
            ASSERT_EQ(difference(), "") << where << ", frame " << frame;
            for (int more = 0; more < 3; ++more) {
                step();
                ASSERT_EQ(difference(), "") << where << ", frame " << frame;
            }
        }
    }
}

// At every size, frame after frame of play, presenting only what changed leaves the
// window as presenting everything would, to the pixel; at the game's own size and at
// whole multiples the picture is shown as it is or in crisp blocks.
TEST_F(WindowSizes, PresentingOnlyWhatChangedGivesTheWholeScaleEveryFrame) {
    constexpr int FRAMES_PER_SIZE = 120;
    for (auto [w, h] :
         {std::pair{SCREEN_WIDTH, SCREEN_HEIGHT}, std::pair{1600, 1200}, std::pair{1000, 700},
          std::pair{640, 480}, std::pair{801, 600}, std::pair{799, 599}, std::pair{801, 601},
          std::pair{1920, 1080}, std::pair{3000, 100}, std::pair{100, 3000}, std::pair{1, 1}}) {
        resize(w, h);
        long presented = 0;
        for (int i = 0; i < FRAMES_PER_SIZE; ++i) {
            step();
            if (i > 0) {
                EXPECT_FALSE(shown.game().last_presented().whole)
                    << w << "x" << h << ", frame " << frame;
                presented += shown.game().last_presented().pixels;
            }
            ASSERT_EQ(difference(), "") << w << "x" << h << ", frame " << frame;
        }
        // Only a part of the picture's place went to the display in a frame.
        EXPECT_LE(presented / (FRAMES_PER_SIZE - 1), static_cast<long>(w) * h / 4) << w << "x" << h;
    }
    // Nine times the picture's size: crisp 9 × 9 blocks, where a rounded step would
    // drift a block by a pixel; fewer frames, the window being 39 million pixels.
    resize(SCREEN_WIDTH * 9, SCREEN_HEIGHT * 9);
    for (int i = 0; i < 8; ++i) {
        step();
        ASSERT_EQ(difference(), "") << "9 x, frame " << frame;
    }
    EXPECT_GT(highest_wave, 1) << "the tour went through a cleared wave";
}

}  // namespace
