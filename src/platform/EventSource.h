#pragma once
// Turns SDL's pending events and the gamepads into what the devices did in one frame:
// the keys and pad buttons pressed, in the order they came, and those held, by their
// own names; what they mean is the game's to say (core/Bindings.h). Only real key
// presses count: the repeated key-downs of a desktop's autorepeat are dropped, so
// holding a key presses it once. The keys held are the event source's own record,
// kept from the key-downs and key-ups: when the keyboard goes to another client (SDL
// says the window lost the focus, or the X server says another client took or
// grabbed it) every key is let go in it, and while the keyboard is away the pads, like
// the keys, hold and press nothing. The keys that work the window (F11, Alt+Enter,
// Escape) are the window's and never reach the game.

#include <bitset>
#include <cstddef>

#include "base/Input.h"
#include "platform/Gamepads.h"

class Window;
union SDL_Event;

class EventSource {
public:
    EventSource() = default;
    // The window's own keys (fullscreen) go to the window, never into the input.
    explicit EventSource(Window& window) : window_(&window) {}

    DeviceInput poll();

    const Gamepads& gamepads() const { return gamepads_; }

private:
    void note_focus(const SDL_Event& event);
    // The keyboard is another client's: SDL says the window lost the focus, or the X
    // server says another client took or grabbed the keyboard.
    bool keyboard_away() const;

    Window* window_ = nullptr;
    bool focus_lost_ = false;
    // The keys held, by their place on the keyboard (SDL's scan codes), so a key
    // is let go by its own release whatever the layout says it is by then.
    static constexpr std::size_t SCAN_CODES = 512;
    std::bitset<SCAN_CODES> keys_down_;
    Gamepads gamepads_;
};
