#pragma once
// Looks for a display before SDL starts a video driver, so that a game that cannot
// show itself says why in one line a player can act on.
//
// Left to itself SDL tries every driver it knows: a DISPLAY nobody answers is
// reported as "no display", the Wayland client library prints a line of its own
// when XDG_RUNTIME_DIR is unset, and SDL's Wayland driver crashes on a socket that
// is not a working compositor. So the displays the environment names are tried
// here first, in SDL's order (or the order SDL_VIDEODRIVER lists), each with a
// bounded wait, and only the driver whose display answered is started. Whatever
// the libraries say on standard error meanwhile goes into our line instead.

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

    // How long a compositor may take to answer one roundtrip.
    static constexpr int WAYLAND_ANSWER_MS = 3000;

    DisplayProbe();

    // The reason the game has no display to open, or nothing when SDL's video may
    // start. Drivers named in SDL_VIDEODRIVER other than x11 and wayland are left to
    // SDL.
    const std::optional<std::string>& problem() const { return problem_; }
    // The video driver whose display answered ("x11" or "wayland"), for SDL to start
    // alone, or the rest of SDL_VIDEODRIVER's list from the first driver left to SDL;
    // empty when the choice is SDL's.
    const std::string& driver() const { return driver_; }
    // Whether the X screen has more than 24 bits of colour.
    bool deep_colour() const { return deep_colour_; }

    // Our words for a refusal whose library words (the X server's reason, which xcb
    // prints) were caught: what kind of refusal it was, and the reason; `otherwise`
    // when nothing was caught.
    static std::string explain_refusal(const std::string& caught, const std::string& otherwise);

private:
    std::optional<std::string> find_problem();
    std::optional<std::string> x11_problem(const std::string& display);

    Connection connection_{nullptr, nullptr};
    std::optional<std::string> problem_;
    std::string driver_;
    bool deep_colour_ = false;
};
