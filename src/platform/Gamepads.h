#pragma once
// The game controllers plugged in, through SDL's game controller API and its mappings,
// so every make of pad reads the same: the D-pad and the left stick hold Left and
// Right, A, B and Start press Space, and Back presses a key of its own, Key::Back,
// which the game gives its meaning. Pads are opened as they are plugged in (SDL reports the pads
// present at start-up the same way) and closed as they are pulled out.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/Input.h"

typedef struct _SDL_GameController SDL_GameController;  // as SDL.h declares it
union SDL_Event;

class Gamepads {
public:
    // What one of SDL's events means for the pads: a pad opened or closed, or the key
    // a button press stands for.
    std::optional<Key> handle(const SDL_Event& event);

    // Left and Right as the pads hold them now: either direction is held while any pad
    // holds it, by its D-pad or its left stick. Each call moves the sticks' hysteresis
    // on, so the game asks once a frame.
    HeldKeys held();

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
