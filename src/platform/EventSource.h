#pragma once
// Turns SDL's pending events, the keyboard state and the gamepads into one frame's
// input. Only real key presses count: the repeated key-downs of a desktop's autorepeat
// are dropped, so holding Space fires once. A pad's presses join the key presses in the
// order they came, and its held directions join the held arrow keys.

#include <optional>

#include "base/Input.h"
#include "platform/Gamepads.h"

class EventSource {
public:
    // `back` is the key a pad's Back button stands for in this frame, or none.
    FrameInput poll(std::optional<Key> back = std::nullopt);

    const Gamepads& gamepads() const { return gamepads_; }

private:
    Gamepads gamepads_;
};
