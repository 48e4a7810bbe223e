#include "platform/Gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace {

// A direction already held lasts until the stick comes back inside the release line;
// a new one needs the stick past the engage line.
int stick_direction(int held, int x) {
    if (held > 0 && x > Gamepads::STICK_RELEASE) {
        return 1;
    }
    if (held < 0 && x < -Gamepads::STICK_RELEASE) {
        return -1;
    }
    if (x >= Gamepads::STICK_ENGAGE) {
        return 1;
    }
    if (x <= -Gamepads::STICK_ENGAGE) {
        return -1;
    }
    return 0;
}

// SDL's buttons of a standard pad come in the same order as the game's names of them.
static_assert(static_cast<int>(PadButton::A) == SDL_CONTROLLER_BUTTON_A);
static_assert(static_cast<int>(PadButton::Back) == SDL_CONTROLLER_BUTTON_BACK);
static_assert(static_cast<int>(PadButton::Start) == SDL_CONTROLLER_BUTTON_START);
static_assert(static_cast<int>(PadButton::DpadLeft) == SDL_CONTROLLER_BUTTON_DPAD_LEFT);
static_assert(static_cast<int>(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
constexpr int STANDARD_BUTTONS = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
static_assert(static_cast<int>(PadButton::StickLeft) == STANDARD_BUTTONS);

}  // namespace

void Gamepads::CloseController::operator()(SDL_GameController* controller) const {
    SDL_GameControllerClose(controller);
}

std::optional<PadButton> Gamepads::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            open(event.cdevice.which);
            return std::nullopt;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(event.cdevice.which);
            return std::nullopt;
        case SDL_CONTROLLERBUTTONDOWN:
            // SDL sends a button down only when the button goes down, so a button
            // held presses once; pads have no autorepeat. The buttons past a
            // standard pad's (paddles, a share button) are not reported.
            if (event.cbutton.button >= STANDARD_BUTTONS) {
                return std::nullopt;
            }
            return static_cast<PadButton>(event.cbutton.button);
        default:
            return std::nullopt;
    }
}

PadButtonSet Gamepads::held() {
    PadButtonSet held;
    for (Pad& pad : pads_) {
        SDL_GameController* controller = pad.controller.get();
        pad.stick = stick_direction(
            pad.stick, SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX));
        if (pad.stick < 0) {
            held.set(index_of(PadButton::StickLeft));
        } else if (pad.stick > 0) {
            held.set(index_of(PadButton::StickRight));
        }
        for (int button = 0; button < STANDARD_BUTTONS; ++button) {
            if (SDL_GameControllerGetButton(controller,
                                            static_cast<SDL_GameControllerButton>(button)) != 0) {
                held.set(static_cast<std::size_t>(button));
            }
        }
    }
    return held;
}

void Gamepads::open(int device_index) {
    // A pad SDL reports again while it is open is not opened a second time.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
    if (std::any_of(pads_.begin(), pads_.end(), [id](const Pad& pad) { return pad.id == id; })) {
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(device_index);
    if (controller == nullptr) {
        // The keyboard still plays; one line is enough however often a pad fails.
        if (!told_of_failure_) {
            std::fprintf(stderr, "kryndal: a gamepad could not be opened: %s\n", SDL_GetError());
            told_of_failure_ = true;
        }
        return;
    }
    pads_.push_back({std::unique_ptr<SDL_GameController, CloseController>(controller),
                     SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)), 0});
}

void Gamepads::close(std::int32_t id) {
    // Whatever the pad held is let go with it, since held() asks only the pads left.
    std::erase_if(pads_, [id](const Pad& pad) { return pad.id == id; });
}
