// What the window hands to the display: the whole surface when the display may
// have lost what it showed, otherwise only the places a frame changed.

#include <gtest/gtest.h>

#include <SDL.h>

#include "GameHarness.h"
#include "WindowOf.h"

namespace {

Uint32 window_id_of(const Surface& screen) {
    for (Uint32 id = 1; id < 256; ++id) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        if (window != nullptr && SDL_GetWindowSurface(window) == screen.sdl()) {
            return id;
        }
    }
    return 0;
}

void send_window_event(Uint32 window_id, Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window_id;
    event.window.event = what;
    SDL_PushEvent(&event);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TEST(WindowPresent, TheFirstFrameWholeThenOnlyThePlacesThatChanged) {
    GameHarness h;
    h.game().draw();
    EXPECT_TRUE(h.game().last_presented().whole);
    h.game().draw();
    const auto& presented = h.game().last_presented();
    EXPECT_FALSE(presented.whole);
    EXPECT_EQ(presented.rects, static_cast<int>(h.game().frame_damage().size()));
    EXPECT_LT(presented.pixels, SCREEN_WIDTH * SCREEN_HEIGHT / 50);
}

struct WindowEventCase {
    const char* name;
    Uint8 event;
    bool whole;
};

TEST(WindowPresent, EventsThatLoseTheWindowsPixelsPresentItWhole) {
    const WindowEventCase cases[] = {
        {"shown", SDL_WINDOWEVENT_SHOWN, true},
        {"exposed", SDL_WINDOWEVENT_EXPOSED, true},
        {"restored", SDL_WINDOWEVENT_RESTORED, true},
        {"maximized", SDL_WINDOWEVENT_MAXIMIZED, true},
        {"resized", SDL_WINDOWEVENT_RESIZED, true},
        {"size changed", SDL_WINDOWEVENT_SIZE_CHANGED, true},
        {"moved to another output", SDL_WINDOWEVENT_DISPLAY_CHANGED, true},
        {"moved", SDL_WINDOWEVENT_MOVED, false},
        {"focus gained", SDL_WINDOWEVENT_FOCUS_GAINED, false},
        {"minimized", SDL_WINDOWEVENT_MINIMIZED, false},
    };
    GameHarness h;
    const Uint32 id = window_id_of(h.game().surface());
    ASSERT_NE(id, 0u);
    h.game().draw();
    for (const auto& c : cases) {
        h.game().draw();
        send_window_event(id, c.event);
        h.game().draw();
        EXPECT_EQ(h.game().last_presented().whole, c.whole) << c.name;
        h.game().draw();
        EXPECT_FALSE(h.game().last_presented().whole) << c.name << ", the frame after";
    }
    // Another window's expose is not ours.
    send_window_event(id + 1000, SDL_WINDOWEVENT_EXPOSED);
    h.game().draw();
    EXPECT_FALSE(h.game().last_presented().whole);
}

// Resizing replaces the window's surface: the next frame is painted whole on a
// picture still of the game's size and presented whole, the window at its new size,
// and after that only what changed again.
TEST(WindowPresent, ANewSurfaceIsPaintedAndPresentedWhole) {
    GameHarness h;
    SDL_Window* window = window_of(h.game().surface());
    ASSERT_NE(window, nullptr);
    h.game().draw();
    h.game().draw();
    for (auto [w, h_] : {std::pair{640, 480}, std::pair{SCREEN_WIDTH, SCREEN_HEIGHT},
                         std::pair{1600, 1200}, std::pair{SCREEN_WIDTH, SCREEN_HEIGHT}}) {
        SDL_SetWindowSize(window, w, h_);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        h.game().draw();
        EXPECT_EQ(h.game().surface().width(), SCREEN_WIDTH);
        EXPECT_EQ(h.game().surface().height(), SCREEN_HEIGHT);
        EXPECT_TRUE(h.game().last_presented().whole) << w << "x" << h_;
        EXPECT_EQ(h.game().last_presented().pixels, static_cast<long>(w) * h_);
        ASSERT_EQ(h.game().frame_damage().size(), 1u);
        EXPECT_EQ(h.game().frame_damage()[0], (Rect{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT}));
        h.game().draw();
        EXPECT_FALSE(h.game().last_presented().whole) << w << "x" << h_ << ", the frame after";
    }
    // Back at the game's own size the window is drawn on directly again.
    EXPECT_EQ(SDL_GetWindowSurface(window), h.game().surface().sdl());
}

}  // namespace
