#pragma once
// The game's controls: one table of which key or pad button makes which read of the
// rules. A key's press reads as the key it is bound to, and an unbound key's as
// Key::Other, which the rules ignore; an unbound pad button reads as nothing. Left
// and Right are held by whatever is bound to hold them: the arrow keys, the D-pad
// and the left stick. A pad's Back reads as Key::Back, which Controls turns into the
// key that goes back from the screen shown.

#include <optional>
#include <span>

#include "base/Input.h"

struct Binding {
    enum class Device { Keyboard, Pad };
    enum class Hold { None, Left, Right };
    Device device = Device::Keyboard;
    PhysicalKey key = PhysicalKey::Other;  // for the keyboard
    PadButton button = PadButton::A;       // for a pad
    std::optional<Key> press;              // the read of its press, if any
    Hold hold = Hold::None;                // the direction it holds, if any
};

namespace bindings {

// The table itself.
std::span<const Binding> table();

// The rules' reads of what the devices did in a frame, through the table: presses
// in their order, close requests among them; the directions held.
FrameInput read(const DeviceInput& devices);

}  // namespace bindings
