// The game's pads and keys when another client takes the keyboard, on a real X server
// under a window manager (pad_focus.sh starts Xvfb and openbox): the real game reads
// its own input (Game::read_input) from its real window, with SDL's virtual pads
// standing in for real ones, and another X client takes the focus, grabs the whole
// keyboard, or takes the focus and gives it back before the game reads either.
//
// A held pad direction must be let go when the focus leaves, as a held key is, and a
// pad must not play through another program's keyboard grab; when the focus comes
// back, what is still held counts again. A focus that leaves and comes back within one
// read must not let go of a key still held.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "GameHarness.h"
#include "XRival.h"

namespace {

// A pad of SDL's standard layout, plugged in for as long as it lives.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Kryndal focus test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0) {
            joystick_.reset(SDL_JoystickOpen(index));
        }
    }
    ~VirtualPad() {
        if (!joystick_) {
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_.get());
        joystick_.reset();
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) {
                SDL_JoystickDetachVirtual(i);
                return;
            }
        }
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool ok() const { return joystick_ != nullptr; }
    void button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_.get(), button, down ? SDL_PRESSED : SDL_RELEASED);
    }
    void stick_x(int x) {
        SDL_JoystickSetVirtualAxis(joystick_.get(), SDL_CONTROLLER_AXIS_LEFTX,
                                   static_cast<Sint16>(x));
    }

private:
    struct Close {
        void operator()(SDL_Joystick* joystick) const { SDL_JoystickClose(joystick); }
    };
    std::unique_ptr<SDL_Joystick, Close> joystick_;
};

SDL_Window* the_game_window() {
    for (Uint32 id = 1; id < 256; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) {
            return window;
        }
    }
    return nullptr;
}

// The real game on the X server, read as the main loop reads it, a frame every 10 ms.
class FocusGame : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = the_game_window();
        ASSERT_NE(window_, nullptr);
        ASSERT_TRUE(rival_.ok()) << "the rival's window was never mapped";
        rival_.give_focus_to(window_);
        ASSERT_TRUE(frames_until([] { return SDL_GetKeyboardFocus() != nullptr; }))
            << "the game's window never had the focus";
        h.start();
    }
    void TearDown() override {
        rival_.set_autorepeat(true);
        if (std::system("xdotool keyup Right keyup space") != 0) {
            ADD_FAILURE() << "xdotool could not let go of Right";
        }
    }

    FrameInput frame() {
        SDL_Delay(10);
        last_ = h.game().read_input();
        h.game().advance(last_);
        h.game().compose_frame();
        return last_;
    }
    // Reads frames until the condition holds, for at most two seconds of them.
    bool frames_until(const std::function<bool()>& condition) {
        for (int i = 0; i < 200; ++i) {
            frame();
            if (condition()) {
                return true;
            }
        }
        return false;
    }
    bool right_held() const { return last_.held.right; }
    bool left_held() const { return last_.held.left; }

    GameHarness h;
    XRival rival_;
    SDL_Window* window_ = nullptr;
    FrameInput last_;
};

// A direction held on the pad, each way a pad holds it.
struct Hold {
    const char* what;
    std::function<void(VirtualPad&, bool)> hold;
    bool right;
};
const Hold holds[] = {
    {"D-pad right",
     [](VirtualPad& pad, bool on) { pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, on); }, true},
    {"D-pad left",
     [](VirtualPad& pad, bool on) { pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, on); }, false},
    {"stick right", [](VirtualPad& pad, bool on) { pad.stick_x(on ? 32767 : 0); }, true},
};

TEST_F(FocusGame, APadHoldIsLetGoWhenAnotherWindowTakesTheFocus) {
    for (const Hold& hold : holds) {
        SCOPED_TRACE(hold.what);
        VirtualPad pad;
        ASSERT_TRUE(pad.ok());
        auto held = [&] { return hold.right ? right_held() : left_held(); };
        hold.hold(pad, true);
        ASSERT_TRUE(frames_until(held)) << "the hold never reached the game";
        rival_.take_focus();
        EXPECT_TRUE(frames_until([&] { return !held(); })) << "still held with the focus away";
        h->player->rect.x = 400;  // mid-screen, where a moving cannon shows
        const int x = h->player->rect.x;
        for (int i = 0; i < 10; ++i) {
            frame();
        }
        EXPECT_EQ(h->player->rect.x, x) << "the cannon moved with the focus away";
        rival_.give_focus_to(window_);
        EXPECT_TRUE(frames_until(held)) << "a hold still held did not count again";
        hold.hold(pad, false);
        EXPECT_TRUE(frames_until([&] { return !held(); }));
    }
}

TEST_F(FocusGame, APadDoesNotPlayThroughAKeyboardGrab) {
    VirtualPad pad;
    ASSERT_TRUE(pad.ok());
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    ASSERT_TRUE(frames_until([&] { return right_held(); }));
    ASSERT_TRUE(rival_.grab_keyboard());
    EXPECT_TRUE(frames_until([&] { return !right_held(); })) << "held through the grab";
    const int shots = h->counters.total_shots;
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    for (int i = 0; i < 30; ++i) {
        EXPECT_TRUE(frame().events.empty()) << "A pressed during the grab was read, frame " << i;
    }
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_EQ(h->counters.total_shots, shots) << "the pad fired during the grab";
    rival_.ungrab_keyboard();
    EXPECT_TRUE(frames_until([&] { return right_held(); })) << "the hold did not come back";
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(frames_until([&] { return !last_.events.empty(); })) << "A after the grab";
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
}

TEST_F(FocusGame, AKeyStaysHeldWhenTheFocusLeavesAndComesBackInOneRead) {
    ASSERT_EQ(std::system("xdotool keydown Right"), 0);
    ASSERT_TRUE(frames_until([&] { return right_held(); })) << "Right never reached the game";
    for (int round = 0; round < 3; ++round) {
        rival_.take_focus_and_give_it_back(window_);
        for (int i = 0; i < 30; ++i) {
            frame();
            ASSERT_TRUE(right_held()) << "Right let go, round " << round << ", frame " << i;
        }
    }
}

// A key held again when the focus comes back is one SDL does not know held; with no
// autorepeat to tell it, SDL would drop the key's release, and the cannon would run
// on to the edge.
TEST_F(FocusGame, AKeyHeldAgainIsLetGoByItsRelease) {
    rival_.set_autorepeat(false);
    ASSERT_EQ(std::system("xdotool keydown Right"), 0);
    EXPECT_TRUE(frames_until([&] { return right_held(); })) << "Right never reached the game";
    rival_.take_focus_and_give_it_back(window_);
    for (int i = 0; i < 30; ++i) {
        frame();
        EXPECT_TRUE(right_held()) << "Right let go, frame " << i;
    }
    EXPECT_EQ(std::system("xdotool keyup Right"), 0);
    EXPECT_TRUE(frames_until([&] { return !right_held(); }))
        << "Right stayed held after its release";
}

// Space held through a focus that leaves and comes back: the X server's autorepeat
// goes on, and must not read as a new press (a new shot) once the focus is back.
TEST_F(FocusGame, SpaceHeldThroughAFocusThatComesBackFiresOnce) {
    ASSERT_EQ(std::system("xdotool keydown space"), 0);
    ASSERT_TRUE(frames_until([&] { return !last_.events.empty(); })) << "Space never came";
    rival_.take_focus_and_give_it_back(window_);
    int presses = 0;
    for (int i = 0; i < 150; ++i) {  // past the X server's autorepeat delay
        presses += static_cast<int>(frame().events.size());
    }
    EXPECT_EQ(presses, 0) << "the held Space fired again";
}

}  // namespace
