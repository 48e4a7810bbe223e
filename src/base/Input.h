#pragma once
// One frame's input as plain data: the key presses and close requests in the order
// they happened, and which arrow keys are held. The platform makes it from SDL's
// events; tests and replays write it by hand.

#include <vector>

// Back is a gamepad's Back button as the platform reports it; the game turns it into
// the key that goes back from the screen shown (Game::read_input) before the frame's
// input is stored, so the rules and replays only ever see the others.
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
