#pragma once
// The game controllers plugged in, through SDL's game controller API and its mappings,
// so every make of pad reports the same buttons: a button by its place on a standard
// pad, and the left stick pushed left or right as a button of its own. What a button
// does is the game's to say (core/Bindings.h). Pads are opened as they are plugged in
// (SDL reports the pads present at start-up the same way) and closed as they are
// pulled out.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/Input.h"

typedef struct _SDL_GameController SDL_GameController;  // as SDL.h declares it
union SDL_Event;

class Gamepads {
public:
    // What one of SDL's events means for the pads: a pad opened or closed, or the
    // button pressed.
    std::optional<PadButton> handle(const SDL_Event& event);

    // The buttons the pads hold now: a button is held while any pad holds it, and
    // StickLeft or StickRight while any pad's left stick is pushed that way. Each call
    // moves the sticks' hysteresis on, so the game asks once a frame.
    PadButtonSet held();

    std::size_t count() const { return pads_.size(); }

    // The share of full deflection past which the left stick holds a direction, and
    // below which it lets go again. The gap between them keeps a stick resting near
    // the threshold from flickering the hold on and off.
    static constexpr int STICK_FULL = 32767;  // SDL's full deflection
    static constexpr int STICK_ENGAGE = STICK_FULL / 2;
    static constexpr int STICK_RELEASE = STICK_FULL * 3 / 10;

private:
    struct CloseController {
        void operator()(SDL_GameController* controller) const;
    };

    struct Pad {
        std::unique_ptr<SDL_GameController, CloseController> controller;
        std::int32_t id = -1;  // SDL's instance id, which the pad keeps until pulled out
        int stick = 0;         // the direction the left stick holds: -1, 0 or +1
    };

    void open(int device_index);
    void close(std::int32_t id);

    std::vector<Pad> pads_;
    bool told_of_failure_ = false;
};
