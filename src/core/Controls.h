#pragma once
// The frame's input as the game reads it: what the devices did, through the binding
// table, with Back turned into the key that goes back from the screen shown as the
// frame begins (Q on the title, R on the end screen, nothing in play), so the rules
// learn no new key. On the title Back quits only once the title has been read for a
// second of frames: two quick presses on the end screen stay on the title. The count
// is of frames read, outside the rules and the replays.

#include "base/Input.h"
#include "base/constants.h"

class Controls {
public:
    FrameInput read(const DeviceInput& devices, State shown);

private:
    int title_frames_read_ = 0;  // frames read on the title, up to a second's
};
