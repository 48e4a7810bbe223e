#pragma once
// Turns SDL's pending events, the keyboard state and the gamepads into one frame's
// input. Only real key presses count: the repeated key-downs of a desktop's autorepeat
// are dropped, so holding Space fires once. A pad's presses join the key presses in the
// order they came, and its held directions join the held arrow keys. The keys that
// work the window (F11, Alt+Enter, Escape) are the window's and never reach the game.

#include <optional>

#include "base/Input.h"
#include "platform/Gamepads.h"

class Window;

class EventSource {
public:
    EventSource() = default;
    // The window's own keys (fullscreen) go to the window, never into the input.
    explicit EventSource(Window& window) : window_(&window) {}

    // `back` is the key a pad's Back button stands for in this frame, or none.
    FrameInput poll(std::optional<Key> back = std::nullopt);

    const Gamepads& gamepads() const { return gamepads_; }

private:
    Window* window_ = nullptr;
    Gamepads gamepads_;
};
