#include <SDL.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "GameHarness.h"
#include "core/Bindings.h"
#include "platform/EventSource.h"

// The platform's events as one frame's input: real key presses and close requests in
// order; the key-downs a desktop's autorepeat sends while a key is held are dropped.

namespace {

SDL_Event key_down(SDL_Keycode key, bool repeat) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    return event;
}

SDL_Event key_up(SDL_Keycode key) {
    SDL_Event event = key_down(key, false);
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    return event;
}

TEST(EventSource, PressesInOrderWithoutAutorepeat) {
    GameHarness h;  // the platform, and with it SDL's event queue, is up
    EventSource source;
    source.poll();  // whatever the window sent at start-up
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    for (SDL_Event event :
         {key_down(SDLK_SPACE, false), key_down(SDLK_SPACE, true), key_down(SDLK_SPACE, true),
          key_up(SDLK_SPACE), key_down(SDLK_q, false), key_down(SDLK_LEFT, true),
          key_down(SDLK_a, false), quit, key_down(SDLK_r, false)}) {
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    const FrameInput input = bindings::read(source.poll());
    ASSERT_EQ(input.events.size(), 5u);
    EXPECT_TRUE(input.events[0].is_press(Key::Space));
    EXPECT_TRUE(input.events[1].is_press(Key::Q));
    EXPECT_TRUE(input.events[2].is_press(Key::Other));
    EXPECT_EQ(input.events[3].type, InputEvent::Type::Quit);
    EXPECT_TRUE(input.events[4].is_press(Key::R));
    EXPECT_TRUE(source.poll().events.empty()) << "the queue was read out";
}

SDL_Event focus(Uint8 change) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = change;
    return event;
}

void push(std::initializer_list<SDL_Event> events) {
    for (SDL_Event event : events) {
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
}

KeySet keys(std::initializer_list<PhysicalKey> held) {
    KeySet set;
    for (const PhysicalKey key : held) {
        set.set(index_of(key));
    }
    return set;
}

// The keys held are kept from the key-downs and key-ups, and a lost keyboard lets
// every one go: its releases go to whoever has it. SDL's own record is not asked.
TEST(EventSource, ALostKeyboardLetsGoOfEveryKeyHeld) {
    GameHarness h;
    EventSource source;
    source.poll();
    push({key_down(SDLK_LEFT, false), key_down(SDLK_RIGHT, false), key_down(SDLK_SPACE, false),
          key_down(SDLK_a, false), key_down(SDLK_RIGHT, true), key_up(SDLK_a)});
    EXPECT_EQ(source.poll().keys_held,
              keys({PhysicalKey::Left, PhysicalKey::Right, PhysicalKey::Space}));
    EXPECT_EQ(source.poll().keys_held,
              keys({PhysicalKey::Left, PhysicalKey::Right, PhysicalKey::Space}))
        << "held until released";
    push({focus(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_EQ(source.poll().keys_held, KeySet{}) << "the frame the keyboard went";
    push({focus(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_EQ(source.poll().keys_held, KeySet{}) << "back: nothing is held until pressed again";
    push({key_down(SDLK_LEFT, false)});
    const DeviceInput again = source.poll();
    EXPECT_EQ(again.keys_held, keys({PhysicalKey::Left}));
    EXPECT_EQ(again.events, std::vector{DeviceEvent::key_down(PhysicalKey::Left)});
    // A key pressed and the keyboard lost within one frame: let go as well.
    push({key_down(SDLK_RIGHT, false), focus(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_EQ(source.poll().keys_held, KeySet{});
}

TEST(EventSource, APointerFloodCannotPushAQuitOrAKeyOutOfTheQueue) {
    GameHarness h;
    EventSource source;
    source.poll();
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; window == nullptr && id < 256; ++id) {
        window = SDL_GetWindowFromID(id);
    }
    ASSERT_NE(window, nullptr);
    // More motions than SDL's queue holds (65,535), as a desktop's flood makes them
    // between two frames; then the player's Space and a close request.
    for (int i = 0; i < 70'000; ++i) {
        SDL_WarpMouseInWindow(window, 10 + i % 2, 10);
    }
    SDL_Event press = key_down(SDLK_SPACE, false);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(SDL_PushEvent(&press), 1) << SDL_GetError();
    EXPECT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
    const FrameInput input = bindings::read(source.poll());
    ASSERT_EQ(input.events.size(), 2u);
    EXPECT_TRUE(input.events[0].is_press(Key::Space));
    EXPECT_EQ(input.events[1].type, InputEvent::Type::Quit);
}

}  // namespace
