#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "Replay.h"
#include "platform/Gamepads.h"

// The gamepads as the game reads them, with SDL's virtual pads standing in for real
// ones: every test drives the real game through the input it reads itself
// (Game::read_input) and checks both that input and the game after the frame.

namespace {

// A pad of SDL's standard layout, plugged in for as long as it lives. The test holds
// its buttons and stick through the raw joystick; the game finds it as a controller.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // The controller layout's own counts, so SDL maps button n to button n.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Kryndal test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) {
            ADD_FAILURE() << "no virtual pad: " << SDL_GetError();
            return;
        }
        joystick_.reset(SDL_JoystickOpen(index));
        if (!joystick_) {
            ADD_FAILURE() << "the virtual pad would not open: " << SDL_GetError();
            return;
        }
        id_ = SDL_JoystickInstanceID(joystick_.get());
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_.get(), button, down ? SDL_PRESSED : SDL_RELEASED);
    }
    void stick_x(int x) {
        SDL_JoystickSetVirtualAxis(joystick_.get(), SDL_CONTROLLER_AXIS_LEFTX,
                                   static_cast<Sint16>(x));
    }
    // A whole press: down and up again before the game reads it.
    void tap(SDL_GameControllerButton pressed) {
        button(pressed, true);
        SDL_PumpEvents();
        button(pressed, false);
        SDL_PumpEvents();
    }

    void unplug() {
        if (!joystick_) {
            return;
        }
        joystick_.reset();
        // Device indices move as pads come and go; the instance id stays.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id_) {
                SDL_JoystickDetachVirtual(i);
                return;
            }
        }
    }

private:
    struct Close {
        void operator()(SDL_Joystick* joystick) const { SDL_JoystickClose(joystick); }
    };
    std::unique_ptr<SDL_Joystick, Close> joystick_;
    SDL_JoystickID id_ = -1;
};

// An arrow key pressed or released, as SDL reports it; the dummy video driver has no
// keyboard, so the test puts the key's event in SDL's queue for the next frame.
void hold_arrow_key(SDL_Scancode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = key;
    event.key.keysym.sym = SDL_GetKeyFromScancode(key);
    SDL_PushEvent(&event);
}

std::vector<Key> presses_of(const FrameInput& input) {
    std::vector<Key> keys;
    for (const InputEvent& event : input.events) {
        EXPECT_EQ(event.type, InputEvent::Type::KeyPress);
        keys.push_back(event.key);
    }
    return keys;
}

// The real game, read from its pads: SDL drops the pads' presses for a program
// without a focused window, as the dummy driver's is, unless told otherwise. The game
// keeps SDL's default; only the tests allow it (SDL forgets it when the game quits).
class PadGame {
public:
    PadGame() {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        h.frames(2);  // whatever the window sent at start-up is left unread
    }
    ~PadGame() {
        hold_arrow_key(SDL_SCANCODE_LEFT, false);
        hold_arrow_key(SDL_SCANCODE_RIGHT, false);
    }
    PadGame(const PadGame&) = delete;
    PadGame& operator=(const PadGame&) = delete;

    // One frame as the main loop runs it: the game reads its own input, then
    // advances and composes. Returns what it read.
    FrameInput frame() {
        FrameInput input = h.game().read_input();
        h.game().advance(input);
        h.game().compose_frame();
        return input;
    }

    int cannon_x() { return h->player->rect.x; }
    // Where the cannon should be after a frame that holds these, from `x`: both
    // directions held cancel out.
    int moved_from(int x, const FrameInput& input) {
        return x + (input.held.right ? h->player->speed : 0) -
               (input.held.left ? h->player->speed : 0);
    }

    GameHarness h;
};

struct Pads : ::testing::Test, PadGame {};

TEST_F(Pads, PluggedInAndOutWhileTheGameRuns) {
    EXPECT_EQ(h.game().gamepads().count(), 0u);
    {
        VirtualPad one;
        VirtualPad two;
        const FrameInput input = frame();
        EXPECT_EQ(h.game().gamepads().count(), 2u);
        EXPECT_TRUE(input.events.empty()) << "plugging in presses nothing";
        EXPECT_FALSE(input.held.left || input.held.right);
        one.unplug();
        frame();
        EXPECT_EQ(h.game().gamepads().count(), 1u);
    }
    frame();
    EXPECT_EQ(h.game().gamepads().count(), 0u);
}

// A pad SDL reports but cannot open (here one that is gone by the time the game
// asks for it) is one line of ours, however often it happens, and the keyboard plays
// on.
TEST_F(Pads, APadThatWillNotOpenIsOneLineAndTheKeyboardPlaysOn) {
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = 99;  // no such device
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.state = SDL_PRESSED;
    key.key.keysym.sym = SDLK_SPACE;
    testing::internal::CaptureStderr();
    for (const SDL_Event& event : {added, added, key}) {
        SDL_Event copy = event;
        ASSERT_EQ(SDL_PushEvent(&copy), 1);
    }
    const FrameInput input = frame();
    ASSERT_EQ(SDL_PushEvent(&added), 1);
    frame();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("kryndal: a gamepad could not be opened: ", 0), 0u) << said;
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
    EXPECT_EQ(h.game().gamepads().count(), 0u);
    EXPECT_EQ(presses_of(input), std::vector{Key::Space});
    EXPECT_EQ(h->screen, STATE_PLAYING);
}

// Every button the game reads, on each screen: what the game reads and where it is
// after the frame.
TEST(PadButtons, OnEachScreen) {
    struct Case {
        const char* what;
        State screen;
        SDL_GameControllerButton button;
        std::vector<Key> read;
        State after;
        bool running;
    };
    const Case cases[] = {
        {"A starts a game",
         STATE_START,
         SDL_CONTROLLER_BUTTON_A,
         {Key::Space},
         STATE_PLAYING,
         true},
        {"B starts a game",
         STATE_START,
         SDL_CONTROLLER_BUTTON_B,
         {Key::Space},
         STATE_PLAYING,
         true},
        {"Start starts a game",
         STATE_START,
         SDL_CONTROLLER_BUTTON_START,
         {Key::Space},
         STATE_PLAYING,
         true},
        {"Back on the title quits",
         STATE_START,
         SDL_CONTROLLER_BUTTON_BACK,
         {Key::Q},
         STATE_START,
         false},
        {"X does nothing", STATE_START, SDL_CONTROLLER_BUTTON_X, {}, STATE_START, true},
        {"Y does nothing", STATE_START, SDL_CONTROLLER_BUTTON_Y, {}, STATE_START, true},
        {"A fires", STATE_PLAYING, SDL_CONTROLLER_BUTTON_A, {Key::Space}, STATE_PLAYING, true},
        {"B fires", STATE_PLAYING, SDL_CONTROLLER_BUTTON_B, {Key::Space}, STATE_PLAYING, true},
        {"Start fires",
         STATE_PLAYING,
         SDL_CONTROLLER_BUTTON_START,
         {Key::Space},
         STATE_PLAYING,
         true},
        {"Back in play does nothing",
         STATE_PLAYING,
         SDL_CONTROLLER_BUTTON_BACK,
         {},
         STATE_PLAYING,
         true},
        {"Back on the end screen goes to the title",
         STATE_GAMEOVER,
         SDL_CONTROLLER_BUTTON_BACK,
         {Key::R},
         STATE_START,
         true},
        {"Start on the end screen does what Space does there: nothing",
         STATE_GAMEOVER,
         SDL_CONTROLLER_BUTTON_START,
         {Key::Space},
         STATE_GAMEOVER,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PadGame game;
        Game& fresh = game.h.game();
        VirtualPad pad;
        game.h->screen = c.screen;
        for (int i = 0; i < FPS; ++i) {
            game.frame();  // the screen shown for a second, as a player has seen it
        }
        ASSERT_EQ(fresh.gamepads().count(), 1u);
        const int shots = fresh.state().counters.total_shots;
        pad.tap(c.button);
        const FrameInput input = game.frame();
        EXPECT_EQ(presses_of(input), c.read);
        EXPECT_EQ(fresh.state().screen, c.after);
        EXPECT_EQ(fresh.running(), c.running);
        const bool fired = c.screen == STATE_PLAYING && !c.read.empty();
        EXPECT_EQ(fresh.state().counters.total_shots, shots + (fired ? 1 : 0));
    }
}

// Back pressed twice on the end screen: the first goes to the title, where Back
// means quit; a second that comes within a second of the title appearing is the
// player's second go at leaving the end screen, and stays on the title. The
// second is counted in frames the game reads, not wall-clock time.
TEST(PadBack, TwiceOnTheEndScreenStaysOnTheTitle) {
    struct Case {
        int frames_between;  // title frames read between the two presses
        bool quits;
    };
    const Case cases[] = {{0, false},  {9, false}, {24, false},
                          {58, false}, {59, true}, {120, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames_between << " frames between");
        PadGame game;
        Game& fresh = game.h.game();
        VirtualPad pad;
        game.h->screen = STATE_GAMEOVER;
        game.frame();
        pad.tap(SDL_CONTROLLER_BUTTON_BACK);
        EXPECT_EQ(presses_of(game.frame()), std::vector{Key::R});
        ASSERT_EQ(fresh.state().screen, STATE_START);
        for (int i = 0; i < c.frames_between; ++i) {
            game.frame();
        }
        pad.tap(SDL_CONTROLLER_BUTTON_BACK);
        const FrameInput second = game.frame();
        EXPECT_EQ(presses_of(second), c.quits ? std::vector{Key::Q} : std::vector<Key>{});
        EXPECT_EQ(fresh.running(), !c.quits);
        EXPECT_EQ(fresh.state().screen, STATE_START);
    }
}

TEST_F(Pads, AButtonHeldDownFiresOnce) {
    VirtualPad pad;
    frame();
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(presses_of(frame()), std::vector{Key::Space});
    EXPECT_EQ(h->screen, STATE_PLAYING);
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(frame().events.empty()) << "frame " << i << " of the hold";
    }
    EXPECT_EQ(h->counters.total_shots, 0) << "the press that started the game fired nothing";
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_TRUE(frame().events.empty()) << "letting go presses nothing";
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(presses_of(frame()), std::vector{Key::Space});
    EXPECT_EQ(h->counters.total_shots, 1);
}

TEST_F(Pads, PressesFromPadsAndKeysInTheOrderTheyCame) {
    VirtualPad one;
    VirtualPad two;
    for (int i = 0; i < FPS; ++i) {
        frame();  // the title shown for a second, so Back is Q there
    }
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.state = SDL_PRESSED;
    key.key.keysym.sym = SDLK_r;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    one.tap(SDL_CONTROLLER_BUTTON_BACK);  // Q on the title
    key.key.keysym.sym = SDLK_SPACE;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    two.tap(SDL_CONTROLLER_BUTTON_A);
    one.tap(SDL_CONTROLLER_BUTTON_START);
    // The game reads the batch by the screen at its start: R means nothing on the
    // title, the Back is Q there and quits; the frame is still played out, so the
    // first Space starts a game and the other two fire.
    const FrameInput input = frame();
    EXPECT_EQ(presses_of(input), (std::vector{Key::R, Key::Q, Key::Space, Key::Space, Key::Space}));
    EXPECT_FALSE(h.game().running());
    EXPECT_EQ(h->screen, STATE_PLAYING);
    EXPECT_EQ(h->counters.total_shots, 2);
}

// The left stick holds a direction past half its deflection and lets go only below
// three tenths, so a stick resting near either line does not flicker the hold.
TEST_F(Pads, StickHoldsWithHysteresis) {
    constexpr int FULL = Gamepads::STICK_FULL;
    struct Step {
        int x;
        bool left;
        bool right;
    };
    const Step steps[] = {
        {0, false, false},
        {FULL * 45 / 100, false, false},  // short of the engage line
        {Gamepads::STICK_ENGAGE - 1, false, false},
        {Gamepads::STICK_ENGAGE, false, true},
        {FULL * 45 / 100, false, true},  // between the lines: the hold stays
        {FULL * 55 / 100, false, true},
        {FULL * 35 / 100, false, true},
        {Gamepads::STICK_RELEASE + 1, false, true},
        {Gamepads::STICK_RELEASE, false, false},  // at the release line it lets go
        {FULL * 45 / 100, false, false},          // and between the lines stays let go
        {FULL, false, true},
        {-FULL * 60 / 100, true, false},  // straight across: the other way at once
        {-FULL * 40 / 100, true, false},
        {-FULL * 25 / 100, false, false},
        {-FULL * 49 / 100, false, false},
        {-FULL - 1, true, false},  // SDL's axis runs to -32768
        {0, false, false},
    };
    VirtualPad pad;
    frame();
    h.start_bare_level();
    int step = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "step " << step++ << ", stick at " << s.x);
        pad.stick_x(s.x);
        const int x = cannon_x();
        const FrameInput input = frame();
        EXPECT_EQ(input.held.left, s.left);
        EXPECT_EQ(input.held.right, s.right);
        EXPECT_TRUE(input.events.empty());
        EXPECT_EQ(cannon_x(), moved_from(x, input));
    }
}

// Each source of a held direction alone and together, then one of them let go: the
// cannon moves while any of them says so.
TEST_F(Pads, HeldDirectionsFromEverySourceCombine) {
    VirtualPad one;
    VirtualPad two;
    frame();
    h.start_bare_level();
    struct Step {
        const char* what;
        void (*change)(VirtualPad& one, VirtualPad& two);
        bool left;
        bool right;
    };
    const Step steps[] = {
        {"D-pad left",
         [](VirtualPad& one, VirtualPad&) { one.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true); },
         true, false},
        {"and the Left key",
         [](VirtualPad&, VirtualPad&) { hold_arrow_key(SDL_SCANCODE_LEFT, true); }, true, false},
        {"the D-pad let go, the key still down",
         [](VirtualPad& one, VirtualPad&) { one.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false); },
         true, false},
        {"the key let go",
         [](VirtualPad&, VirtualPad&) { hold_arrow_key(SDL_SCANCODE_LEFT, false); }, false, false},
        {"the other pad's D-pad right",
         [](VirtualPad&, VirtualPad& two) { two.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true); },
         false, true},
        {"and the first pad's stick right",
         [](VirtualPad& one, VirtualPad&) { one.stick_x(Gamepads::STICK_FULL); }, false, true},
        {"the D-pad let go, the stick still right",
         [](VirtualPad&, VirtualPad& two) { two.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false); },
         false, true},
        {"and the other pad's stick left",
         [](VirtualPad&, VirtualPad& two) { two.stick_x(-Gamepads::STICK_FULL); }, true, true},
        {"and the Right key",
         [](VirtualPad&, VirtualPad&) { hold_arrow_key(SDL_SCANCODE_RIGHT, true); }, true, true},
        {"both sticks back",
         [](VirtualPad& one, VirtualPad& two) {
             one.stick_x(0);
             two.stick_x(0);
         },
         false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change(one, two);
        const int x = cannon_x();
        const FrameInput input = frame();
        EXPECT_EQ(input.held.left, s.left);
        EXPECT_EQ(input.held.right, s.right);
        // The cannon steps right when right is held, else left when left is.
        EXPECT_EQ(cannon_x(), moved_from(x, input));
    }
}

TEST_F(Pads, UnpluggingAPadLetsGoOfWhatItHeld) {
    struct Case {
        const char* what;
        void (*hold)(VirtualPad& pad);
        bool left;
    };
    const Case cases[] = {
        {"D-pad right", [](VirtualPad& pad) { pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true); },
         false},
        {"D-pad left", [](VirtualPad& pad) { pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true); },
         true},
        {"stick right", [](VirtualPad& pad) { pad.stick_x(Gamepads::STICK_FULL); }, false},
        {"stick left", [](VirtualPad& pad) { pad.stick_x(-Gamepads::STICK_FULL); }, true},
    };
    h.start_bare_level();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualPad holder;
        VirtualPad bystander;
        frame();
        c.hold(holder);
        FrameInput input = frame();
        EXPECT_EQ(input.held.left, c.left);
        EXPECT_EQ(input.held.right, !c.left);
        holder.unplug();
        const int x = cannon_x();
        input = frame();
        EXPECT_FALSE(input.held.left || input.held.right) << "the frame after the unplug";
        EXPECT_EQ(cannon_x(), x) << "the cannon stopped at once";
        EXPECT_EQ(h.game().gamepads().count(), 1u);
    }
}

// The pad becomes the same per-frame input as the keyboard, so a game played with
// it is written and played back in the one script format.
TEST_F(Pads, AGamePlayedWithAPadPlaysBackFromItsScript) {
    VirtualPad pad;
    ReplayScript script;
    script.seed = 1234;  // the harness's
    for (int i = 0; i < 2; ++i) {
        script.then(1, {});  // the fixture's frames at start-up
    }
    const auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            script.then(1, frame());
        }
    };
    play(1);
    pad.tap(SDL_CONTROLLER_BUTTON_START);
    play(5);
    pad.stick_x(-Gamepads::STICK_FULL);
    play(20);
    pad.tap(SDL_CONTROLLER_BUTTON_A);
    pad.stick_x(Gamepads::STICK_FULL);
    play(40);
    pad.stick_x(0);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    for (int i = 0; i < 10; ++i) {
        pad.tap(SDL_CONTROLLER_BUTTON_B);
        play(12);
    }
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    play(300);
    ASSERT_GT(h->counters.total_shots, 5);

    std::ostringstream text;
    script.write(text);
    const ReplayScript read = ReplayScript::parse(text.str());
    EXPECT_EQ(read, script);
    EXPECT_EQ(run_replay(read), summarise(h.game()));
}

}  // namespace
