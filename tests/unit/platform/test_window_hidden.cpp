// A window nobody can see: the game goes on exactly as if it were seen, the shake's
// random offsets included, but nothing is composed or presented; once it is seen
// again the whole window is painted and presented.

#include <gtest/gtest.h>

#include <SDL.h>

#include "GameDigest.h"
#include "GameHarness.h"
#include "TourScript.h"
#include "WindowOf.h"

namespace {

void send_window_event(SDL_Window* window, Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window);
    event.window.event = what;
    SDL_PushEvent(&event);
}

// The top byte of a screen pixel is padding.
bool same_pixels(const Surface& a, const Surface& b) {
    const SDL_Surface* sa = a.sdl();
    const SDL_Surface* sb = b.sdl();
    for (int y = 0; y < sa->h; ++y) {
        const auto* ra =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(sa->pixels) + y * sa->pitch);
        const auto* rb =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(sb->pixels) + y * sb->pitch);
        for (int x = 0; x < sa->w; ++x) {
            if (((ra[x] ^ rb[x]) & 0x00ffffff) != 0) {
                return false;
            }
        }
    }
    return true;
}

// How the window is hidden and shown again: by SDL itself, which sets the window's
// flags, and by the window manager's events alone, as a minimise arrives.
struct HideCase {
    const char* name;
    void (*hide)(SDL_Window*);
    void (*show)(SDL_Window*);
};

const HideCase HIDE_CASES[] = {
    {"hidden", [](SDL_Window* w) { SDL_HideWindow(w); }, [](SDL_Window* w) { SDL_ShowWindow(w); }},
    {"minimised", [](SDL_Window* w) { send_window_event(w, SDL_WINDOWEVENT_MINIMIZED); },
     [](SDL_Window* w) { send_window_event(w, SDL_WINDOWEVENT_RESTORED); }},
};

TEST(WindowHidden, NothingIsShownWhileHiddenAndTheGameGoesOnTheSame) {
    constexpr std::uint64_t SEED = 17;
    constexpr int HIDE_AT = 60;
    constexpr int SHOW_AT = 160;
    for (const HideCase& c : HIDE_CASES) {
        GameHarness seen(GameOptions{SEED, false});
        GameHarness unseen(GameOptions{SEED, false});
        SDL_Window* window = window_of(unseen.game().surface());
        ASSERT_NE(window, nullptr);
        TourScript script;
        Surface before_hiding(SCREEN_WIDTH, SCREEN_HEIGHT, Surface::Alpha::Opaque);
        for (int frame = 0; frame < 200; ++frame) {
            if (frame == HIDE_AT) {
                before_hiding.blit(unseen.game().surface(), 0, 0);
                c.hide(window);
            } else if (frame == SHOW_AT) {
                c.show(window);
            }
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
            const FrameInput input = script.frame(frame, {&seen, &unseen});
            if (frame == HIDE_AT + 10) {
                // A shake while hidden: the update draws its offsets all the same.
                seen->shake_amount = unseen->shake_amount = 15;
            }
            seen.game().advance(input);
            unseen.game().advance(input);
            seen.game().draw();
            unseen.game().draw();
            ASSERT_EQ(state_digest(seen.state()), state_digest(unseen.state()))
                << c.name << ", frame " << frame;
            const auto& presented = unseen.game().last_presented();
            if (frame >= HIDE_AT && frame < SHOW_AT) {
                EXPECT_EQ(presented.rects, 0) << c.name << ", frame " << frame;
                EXPECT_FALSE(presented.whole) << c.name << ", frame " << frame;
                ASSERT_TRUE(same_pixels(unseen.game().surface(), before_hiding))
                    << c.name << ", frame " << frame << ": drawn on while hidden";
            } else if (frame == SHOW_AT) {
                EXPECT_TRUE(presented.whole) << c.name;
                ASSERT_EQ(unseen.game().frame_damage().size(), 1u) << c.name;
                EXPECT_EQ(unseen.game().frame_damage()[0],
                          (Rect{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT}));
                EXPECT_TRUE(same_pixels(unseen.game().surface(), seen.game().surface())) << c.name;
            } else if (frame > SHOW_AT + 1) {
                EXPECT_FALSE(presented.whole) << c.name << ", frame " << frame;
            }
        }
        EXPECT_EQ(sound_digest(seen.sounds()), sound_digest(unseen.sounds())) << c.name;
        // The random sources stand at the same place.
        EXPECT_EQ(seen.random().real(), unseen.random().real()) << c.name;
    }
}

}  // namespace
