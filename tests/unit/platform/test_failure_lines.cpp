// What fails without stopping the game says so, once: a text that cannot be drawn
// and a frame that cannot be shown each give one "kryndal:" line the first time,
// however often they fail, and the game plays on. A frame that was not shown is
// shown whole at the next present, so nothing stale is left on the display.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Rect.h"
#include "base/constants.h"
#include "platform/Fonts.h"
#include "platform/Platform.h"
#include "platform/Window.h"

namespace {

int lines_of(const std::string& said) {
    return static_cast<int>(std::ranges::count(said, '\n'));
}

TEST(FailureLines, ATextThatCannotBeDrawnIsOneLine) {
    Platform platform;
    const Font font = open_font("Arial", 24);
    testing::internal::CaptureStderr();
    // A zero-width space alone has no width: SDL_ttf draws nothing and says why.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(font.render("\u200b", WHITE));
    }
    EXPECT_TRUE(font.render("WAVE: 1", WHITE)) << "a text after the failure is drawn";
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("kryndal: a text could not be drawn: ", 0), 0u) << said;
    EXPECT_EQ(lines_of(said), 1) << said;
}

TEST(FailureLines, AFrameThatCannotBeShownIsOneLineAndTheNextIsShownWhole) {
    Platform platform;
    Window window("failures", SCREEN_WIDTH, SCREEN_HEIGHT);
    ASSERT_TRUE(window.begin_frame());
    window.present({});  // the first present is whole
    SDL_Window* sdl_window = nullptr;
    for (Uint32 id = 1; id < 256 && sdl_window == nullptr; ++id) {
        sdl_window = SDL_GetWindowFromID(id);
    }
    ASSERT_NE(sdl_window, nullptr);
    const std::vector<Rect> changed{{10, 10, 20, 20}};
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        // Resized behind the window's back: SDL's surface is no longer valid, and
        // showing the frame composed on it fails.
        SDL_SetWindowSize(sdl_window, 640 + i, 480);
        window.present(changed);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("kryndal: a frame could not be shown: ", 0), 0u) << said;
    EXPECT_EQ(lines_of(said), 1) << said;
    ASSERT_TRUE(window.begin_frame());
    window.present(changed);
    EXPECT_TRUE(window.last_presented().whole) << "the frame after a failed one was not whole";
}

}  // namespace
