#pragma once
// Looks for a display before SDL starts a video driver, so that a game that cannot
// show itself says why in one line a player can act on.
//
// Left to itself SDL tries every driver it knows: a DISPLAY nobody answers is
// reported as "no display", and the Wayland client library prints a line of its
// own when XDG_RUNTIME_DIR is unset. So the displays the environment names are
// tried here first, and a driver whose display is absent is never started.

#include <memory>
#include <optional>
#include <string>

struct xcb_connection_t;

// The probe keeps the X connection it made until it is destroyed: hold it while
// SDL opens its own. An X server under load (Xvfb seen here) may refuse a client
// that connects in the moment after another one of ours hung up.
class DisplayProbe {
public:
    using Connection = std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)>;

    DisplayProbe();

    // The reason the game has no display to open, or nothing when SDL's video may
    // start. A video driver named in SDL_VIDEODRIVER is left to SDL, except x11 and
    // wayland, whose displays are checked the same way.
    const std::optional<std::string>& problem() const { return problem_; }

private:
    std::optional<std::string> find_problem();

    Connection connection_{nullptr, nullptr};
    std::optional<std::string> problem_;
};
