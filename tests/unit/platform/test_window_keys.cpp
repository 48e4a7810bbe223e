// The window's own keys: F11 and Alt+Enter toggle fullscreen, Escape leaves it and
// does nothing else. None of them reaches the game.

#include <gtest/gtest.h>

#include <SDL.h>

#include "GameDigest.h"
#include "GameHarness.h"
#include "TourScript.h"
#include "core/Bindings.h"
#include "core/Game.h"
#include "platform/EventSource.h"
#include "platform/Platform.h"
#include "platform/Window.h"

namespace {

SDL_Event key_down(SDL_Keycode key, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    return event;
}

SDL_Window* window_of(Window& window) {
    for (Uint32 id = 1; id < 256; ++id) {
        SDL_Window* found = SDL_GetWindowFromID(id);
        if (found != nullptr && SDL_GetWindowSurface(found) == window.surface().sdl()) {
            return found;
        }
    }
    return nullptr;
}

struct KeyCase {
    const char* name;
    SDL_Event key;
    bool fullscreen_after;
    bool reaches_the_game;
};

TEST(WindowKeys, F11AndAltEnterToggleFullscreenAndEscapeOnlyLeavesIt) {
    Platform platform;
    Window window("keys", SCREEN_WIDTH, SCREEN_HEIGHT);
    SDL_Window* sdl_window = window_of(window);
    ASSERT_NE(sdl_window, nullptr);
    EventSource source(window);
    source.poll();
    const KeyCase cases[] = {
        {"Escape, windowed", key_down(SDLK_ESCAPE), false, false},
        {"F11", key_down(SDLK_F11), true, false},
        {"F11 held", key_down(SDLK_F11, KMOD_NONE, true), true, false},
        {"Escape", key_down(SDLK_ESCAPE), false, false},
        {"Enter alone", key_down(SDLK_RETURN), false, true},
        {"Alt+Enter", key_down(SDLK_RETURN, KMOD_LALT), true, false},
        {"right Alt+keypad Enter", key_down(SDLK_KP_ENTER, KMOD_RALT), false, false},
        {"Alt+Enter again", key_down(SDLK_RETURN, KMOD_LALT), true, false},
        {"F11 again", key_down(SDLK_F11), false, false},
    };
    for (const KeyCase& c : cases) {
        SDL_Event key = c.key;
        ASSERT_EQ(SDL_PushEvent(&key), 1) << SDL_GetError();
        const DeviceInput input = source.poll();
        EXPECT_EQ(window.fullscreen(), c.fullscreen_after) << c.name;
        EXPECT_EQ((SDL_GetWindowFlags(sdl_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                      SDL_WINDOW_FULLSCREEN_DESKTOP,
                  c.fullscreen_after)
            << c.name << ": desktop fullscreen, no change of mode";
        EXPECT_EQ(input.events.size(), c.reaches_the_game ? 1u : 0u) << c.name;
        if (!c.fullscreen_after) {
            int w = 0;
            int h = 0;
            SDL_GetWindowSize(sdl_window, &w, &h);
            EXPECT_EQ(w, SCREEN_WIDTH) << c.name << ": the window is given back its size";
            EXPECT_EQ(h, SCREEN_HEIGHT) << c.name;
        }
        // The picture is the game's size whatever the window's is.
        ASSERT_TRUE(window.begin_frame()) << c.name;
        EXPECT_EQ(window.surface().width(), SCREEN_WIDTH) << c.name;
        EXPECT_EQ(window.surface().height(), SCREEN_HEIGHT) << c.name;
        window.present({});
    }
}

// A window manager may make the window fullscreen by itself, which SDL does not
// note: a window lying over its whole display counts as fullscreen, and Escape or
// F11 gives back the window it was.
TEST(WindowKeys, AFullscreenTheWindowManagerMadeIsLeftTheSameWay) {
    Platform platform;
    Window window("keys", SCREEN_WIDTH, SCREEN_HEIGHT);
    SDL_Window* sdl_window = window_of(window);
    ASSERT_NE(sdl_window, nullptr);
    EventSource source(window);
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(sdl_window), &display), 0);
    for (SDL_Keycode leave : {SDLK_ESCAPE, SDLK_F11}) {
        SDL_SetWindowPosition(sdl_window, display.x, display.y);
        SDL_SetWindowSize(sdl_window, display.w, display.h);
        source.poll();
        ASSERT_TRUE(window.fullscreen());
        SDL_Event key = key_down(leave);
        SDL_PushEvent(&key);
        EXPECT_TRUE(source.poll().events.empty());
        EXPECT_FALSE(window.fullscreen()) << SDL_GetKeyName(leave);
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(sdl_window, &w, &h);
        EXPECT_EQ(w, SCREEN_WIDTH) << SDL_GetKeyName(leave);
        EXPECT_EQ(h, SCREEN_HEIGHT) << SDL_GetKeyName(leave);
    }
}

// A game given the window's keys among its own, every few frames in every state,
// plays exactly as one that never saw them.
TEST(WindowKeys, TheWindowsKeysNeverReachTheGame) {
    constexpr std::uint64_t SEED = 23;
    GameHarness with_keys(GameOptions{SEED, false});
    GameHarness without(GameOptions{SEED, false});
    EventSource source;
    source.poll();
    TourScript script;
    const SDL_Event window_keys[] = {key_down(SDLK_F11), key_down(SDLK_ESCAPE),
                                     key_down(SDLK_RETURN, KMOD_LALT), key_down(SDLK_ESCAPE)};
    bool saw[3] = {};  // by state
    for (int frame = 0; frame < 900; ++frame) {
        const FrameInput input = script.frame(frame, {&with_keys, &without});
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (frame % 3 == 0) {
            SDL_Event key = window_keys[(frame / 3) % 4];
            SDL_PushEvent(&key);
        }
        for (const InputEvent& event : input.events) {
            SDL_Event key = key_down(event.key == Key::Space ? SDLK_SPACE : SDLK_r);
            SDL_PushEvent(&key);
            if (frame % 2 == 0) {
                SDL_Event f11 = key_down(SDLK_F11);
                SDL_PushEvent(&f11);
            }
        }
        FrameInput polled = bindings::read(source.poll());
        polled.held = input.held;
        ASSERT_EQ(polled.events.size(), input.events.size()) << "frame " << frame;
        saw[static_cast<int>(with_keys->screen)] = true;
        with_keys.game().advance(polled);
        without.game().advance(input);
        with_keys.game().compose_frame();
        without.game().compose_frame();
        ASSERT_EQ(state_digest(with_keys.state()), state_digest(without.state()))
            << "frame " << frame;
    }
    EXPECT_TRUE(saw[0] && saw[1] && saw[2]) << "the title, play and the end screen";
    EXPECT_EQ(with_keys.random().real(), without.random().real());
}

}  // namespace
