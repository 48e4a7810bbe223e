#pragma once
// Turns SDL's pending events, the keyboard state and the gamepads into one frame's
// input. Only real key presses count: the repeated key-downs of a desktop's autorepeat
// are dropped, so holding Space fires once. A pad's presses join the key presses in the
// order they came, and its held directions join the held arrow keys; while another
// client has the keyboard the pads, like the keys, hold and press nothing. The keys that
// work the window (F11, Alt+Enter, Escape) are the window's and never reach the game.

#include "base/Input.h"
#include "platform/Gamepads.h"

class Window;
union SDL_Event;

class EventSource {
public:
    EventSource() = default;
    // The window's own keys (fullscreen) go to the window, never into the input.
    explicit EventSource(Window& window) : window_(&window) {}

    // A pad's Back comes as a press of Key::Back, for the game to give its meaning.
    FrameInput poll();

    const Gamepads& gamepads() const { return gamepads_; }

private:
    void note_focus(const SDL_Event& event);
    // The keyboard is another client's: SDL says the window lost the focus, or the X
    // server says another client took or grabbed the keyboard.
    bool keyboard_away() const;

    Window* window_ = nullptr;
    bool focus_lost_ = false;
    Gamepads gamepads_;
};
