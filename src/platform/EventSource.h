#pragma once
// Turns SDL's pending events and keyboard state into one frame's input. Only real
// key presses count: the repeated key-downs of a desktop's autorepeat are dropped,
// so holding Space fires once.

#include "base/Input.h"

class EventSource {
public:
    FrameInput poll();
};
