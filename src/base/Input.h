#pragma once
// Input as plain data, at two levels. DeviceInput is what the platform reports of
// one frame: the keys and pad buttons pressed, in the order they went down, and
// those held, by their own names. FrameInput is what the rules read of it: the key
// presses and close requests in order, and which directions are held; the game's
// binding table (core/Bindings.h) makes one from the other, and tests and replays
// write FrameInput by hand.

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

// --- What the devices report --------------------------------------------------------

// A key of the keyboard, by the name the keyboard's layout gives it. The keys named
// here are told apart; every other key is Other.
// clang-format off
enum class PhysicalKey : std::uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Enter, Escape, Backspace, Tab, Up, Down, Left, Right,
    Other
};
// clang-format on
inline constexpr std::size_t PHYSICAL_KEY_COUNT = static_cast<std::size_t>(PhysicalKey::Other) + 1;

// A game controller's button, by its place on a standard pad (A is the bottom face
// button). StickLeft and StickRight are the left stick pushed that way far enough to
// count, held like a button.
// clang-format off
enum class PadButton : std::uint8_t {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    StickLeft, StickRight
};
// clang-format on
inline constexpr std::size_t PAD_BUTTON_COUNT = static_cast<std::size_t>(PadButton::StickRight) + 1;

using KeySet = std::bitset<PHYSICAL_KEY_COUNT>;
using PadButtonSet = std::bitset<PAD_BUTTON_COUNT>;

constexpr std::size_t index_of(PhysicalKey key) {
    return static_cast<std::size_t>(key);
}
constexpr std::size_t index_of(PadButton button) {
    return static_cast<std::size_t>(button);
}

struct DeviceEvent {
    enum class Type { Quit, KeyDown, PadDown };
    Type type = Type::Quit;
    PhysicalKey key = PhysicalKey::Other;  // for KeyDown
    PadButton button = PadButton::A;       // for PadDown

    static constexpr DeviceEvent quit() { return {}; }
    static constexpr DeviceEvent key_down(PhysicalKey key) {
        return {Type::KeyDown, key, PadButton::A};
    }
    static constexpr DeviceEvent pad_down(PadButton button) {
        return {Type::PadDown, PhysicalKey::Other, button};
    }
    friend constexpr bool operator==(const DeviceEvent&, const DeviceEvent&) = default;
};

struct DeviceInput {
    // Close requests and the presses of keys and pad buttons, in the order they came;
    // a key held down presses once, however long the desktop's autorepeat runs.
    std::vector<DeviceEvent> events;
    // The keys and the pads' buttons held as the frame was read. While the keyboard
    // is another program's, nothing is held.
    KeySet keys_held;
    PadButtonSet pad_held;
};

// --- What the rules read ------------------------------------------------------------

// Back is the read that goes back from the screen shown; the game turns it into the
// key that does that (core/Controls.h) before the frame's input is stored, so the
// rules and replays only ever see the others.
enum class Key { Space, Q, R, Left, Right, Back, Other };

struct InputEvent {
    enum class Type { Quit, KeyPress };
    Type type = Type::KeyPress;
    Key key = Key::Other;

    static constexpr InputEvent press(Key key) { return {Type::KeyPress, key}; }
    static constexpr InputEvent quit() { return {Type::Quit, Key::Other}; }
    constexpr bool is_press(Key k) const { return type == Type::KeyPress && key == k; }
};

struct HeldKeys {
    bool left = false;
    bool right = false;
};

struct FrameInput {
    std::vector<InputEvent> events;
    HeldKeys held;
};
