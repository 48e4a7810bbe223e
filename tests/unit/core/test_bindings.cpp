#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Bindings.h"
#include "core/Controls.h"

// The game's controls: what each key and pad button reads as for the rules, and what
// Back means on each screen.

namespace {

std::string reads(const FrameInput& input) {
    static const char* const names[] = {"Space", "Q", "R", "Left", "Right", "Back", "Other"};
    std::string text;
    for (const InputEvent& event : input.events) {
        text += event.type == InputEvent::Type::Quit ? "Quit" : names[static_cast<int>(event.key)];
        text += ' ';
    }
    text += input.held.left ? "<" : "-";
    text += input.held.right ? ">" : "-";
    return text;
}

DeviceInput pressing(std::vector<DeviceEvent> events) {
    DeviceInput devices;
    devices.events = std::move(events);
    return devices;
}

DeviceInput holding(std::vector<PhysicalKey> keys, std::vector<PadButton> buttons) {
    DeviceInput devices;
    for (const PhysicalKey key : keys) {
        devices.keys_held.set(index_of(key));
    }
    for (const PadButton button : buttons) {
        devices.pad_held.set(index_of(button));
    }
    return devices;
}

using E = DeviceEvent;
using K = PhysicalKey;
using P = PadButton;

TEST(Bindings, EachKeyAndButtonReadsAsTheRulesExpect) {
    const struct {
        const char* what;
        DeviceInput devices;
        const char* reads;
    } cases[] = {
        {"nothing", {}, "--"},
        {"the keyboard's keys, in order",
         pressing({E::key_down(K::Space), E::key_down(K::Q), E::key_down(K::R),
                   E::key_down(K::Left), E::key_down(K::Right)}),
         "Space Q R Left Right --"},
        {"an unbound key is a press the rules ignore",
         pressing({E::key_down(K::A), E::key_down(K::Enter), E::key_down(K::Other)}),
         "Other Other Other --"},
        {"a close request keeps its place",
         pressing({E::key_down(K::R), E::quit(), E::pad_down(P::A)}), "R Quit Space --"},
        {"A, B and Start fire",
         pressing({E::pad_down(P::A), E::pad_down(P::B), E::pad_down(P::Start)}),
         "Space Space Space --"},
        {"Back reads as Back", pressing({E::pad_down(P::Back)}), "Back --"},
        {"an unbound button, and the D-pad's presses, read as nothing",
         pressing({E::pad_down(P::X), E::pad_down(P::Y), E::pad_down(P::Guide),
                   E::pad_down(P::DpadLeft), E::pad_down(P::DpadRight),
                   E::pad_down(P::LeftShoulder)}),
         "--"},
        {"the Left key", holding({K::Left}, {}), "<-"},
        {"the Right key", holding({K::Right}, {}), "->"},
        {"the D-pad's left", holding({}, {P::DpadLeft}), "<-"},
        {"the stick's left", holding({}, {P::StickLeft}), "<-"},
        {"the D-pad's right", holding({}, {P::DpadRight}), "->"},
        {"the stick's right", holding({}, {P::StickRight}), "->"},
        {"both ways at once", holding({K::Left}, {P::StickRight}), "<>"},
        {"keys and buttons that hold no direction",
         holding({K::Space, K::Up, K::Down, K::A, K::D}, {P::DpadUp, P::DpadDown, P::A}), "--"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reads(bindings::read(c.devices)), c.reads) << c.what;
    }
}

TEST(Bindings, OneBindingPerKeyOrButton) {
    const auto table = bindings::table();
    for (auto a = table.begin(); a != table.end(); ++a) {
        for (auto b = a + 1; b != table.end(); ++b) {
            const bool same = a->device == b->device &&
                              (a->device == Binding::Device::Keyboard ? a->key == b->key
                                                                      : a->button == b->button);
            EXPECT_FALSE(same) << "bindings " << (a - table.begin()) << " and "
                               << (b - table.begin()) << " bind the same key or button";
        }
    }
}

// Back goes back from the screen shown as the frame begins; on the title only once
// the title has been read for a second of frames.
TEST(Controls, BackMeansTheWayBackFromTheScreenShown) {
    const DeviceInput back = pressing({E::pad_down(P::Back), E::key_down(K::Space)});
    Controls controls;
    EXPECT_EQ(reads(controls.read(back, STATE_PLAYING)), "Space --") << "in play";
    EXPECT_EQ(reads(controls.read(back, STATE_GAMEOVER)), "R Space --") << "on the end screen";
    for (int frame = 1; frame < FPS; ++frame) {
        ASSERT_EQ(reads(controls.read(back, STATE_START)), "Space --")
            << "title frame " << frame << ": too soon to quit";
    }
    EXPECT_EQ(reads(controls.read(back, STATE_START)), "Q Space --") << "a second on the title";
    EXPECT_EQ(reads(controls.read(back, STATE_START)), "Q Space --") << "and after";
    controls.read({}, STATE_PLAYING);
    EXPECT_EQ(reads(controls.read(back, STATE_START)), "Space --") << "the title shown afresh";
}

}  // namespace
