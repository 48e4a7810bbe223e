#include "core/Bindings.h"

#include <algorithm>

namespace {

constexpr Binding key(PhysicalKey key, Key press, Binding::Hold hold = Binding::Hold::None) {
    return {Binding::Device::Keyboard, key, PadButton::A, press, hold};
}
constexpr Binding pad_press(PadButton button, Key press) {
    return {Binding::Device::Pad, PhysicalKey::Other, button, press, Binding::Hold::None};
}
constexpr Binding pad_hold(PadButton button, Binding::Hold hold) {
    return {Binding::Device::Pad, PhysicalKey::Other, button, std::nullopt, hold};
}

constexpr Binding TABLE[] = {
    key(PhysicalKey::Space, Key::Space),
    key(PhysicalKey::Q, Key::Q),
    key(PhysicalKey::R, Key::R),
    key(PhysicalKey::Left, Key::Left, Binding::Hold::Left),
    key(PhysicalKey::Right, Key::Right, Binding::Hold::Right),
    // A and B both fire, for pads that swap their labels; Start fires too.
    pad_press(PadButton::A, Key::Space),
    pad_press(PadButton::B, Key::Space),
    pad_press(PadButton::Start, Key::Space),
    pad_press(PadButton::Back, Key::Back),
    pad_hold(PadButton::DpadLeft, Binding::Hold::Left),
    pad_hold(PadButton::StickLeft, Binding::Hold::Left),
    pad_hold(PadButton::DpadRight, Binding::Hold::Right),
    pad_hold(PadButton::StickRight, Binding::Hold::Right),
};

const Binding* binding_of(const DeviceEvent& event) {
    const auto bound = std::find_if(std::begin(TABLE), std::end(TABLE), [&](const Binding& b) {
        return event.type == DeviceEvent::Type::KeyDown
                   ? b.device == Binding::Device::Keyboard && b.key == event.key
                   : b.device == Binding::Device::Pad && b.button == event.button;
    });
    return bound != std::end(TABLE) ? bound : nullptr;
}

bool held(const Binding& binding, const DeviceInput& devices) {
    return binding.device == Binding::Device::Keyboard
               ? devices.keys_held.test(index_of(binding.key))
               : devices.pad_held.test(index_of(binding.button));
}

}  // namespace

namespace bindings {

std::span<const Binding> table() {
    return TABLE;
}

FrameInput read(const DeviceInput& devices) {
    FrameInput input;
    input.events.reserve(devices.events.size());
    for (const DeviceEvent& event : devices.events) {
        if (event.type == DeviceEvent::Type::Quit) {
            input.events.push_back(InputEvent::quit());
            continue;
        }
        const Binding* binding = binding_of(event);
        if (binding != nullptr && binding->press) {
            input.events.push_back(InputEvent::press(*binding->press));
        } else if (event.type == DeviceEvent::Type::KeyDown) {
            input.events.push_back(InputEvent::press(Key::Other));
        }
    }
    for (const Binding& binding : TABLE) {
        if (binding.hold != Binding::Hold::None && held(binding, devices)) {
            (binding.hold == Binding::Hold::Left ? input.held.left : input.held.right) = true;
        }
    }
    return input;
}

}  // namespace bindings
