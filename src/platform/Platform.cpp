#include "platform/Platform.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/DescriptorLimit.h"
#include "platform/DisplayProbe.h"
#include "platform/KeyboardFocus.h"
#include "platform/PlatformError.h"
#include "platform/QuietStderr.h"
#include "platform/Watchdog.h"
#include "platform/X11Watch.h"

namespace {

// Events the game never reads, turned off where SDL makes them: a desktop that
// floods the window with pointer motion cannot fill the queue and push out a close
// request or a key press.
constexpr Uint32 UNUSED_EVENTS[] = {
    SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL,    SDL_FINGERDOWN,
    SDL_FINGERUP,    SDL_FINGERMOTION,    SDL_MULTIGESTURE,  SDL_DOLLARGESTURE, SDL_DOLLARRECORD,
    SDL_TEXTEDITING, SDL_TEXTEDITING_EXT, SDL_TEXTINPUT,     SDL_KEYMAPCHANGED, SDL_DROPFILE,
    SDL_DROPTEXT,    SDL_DROPBEGIN,       SDL_DROPCOMPLETE,  SDL_SENSORUPDATE,  SDL_CLIPBOARDUPDATE,
};

}  // namespace

Platform::Platform() {
    ensure_enough_descriptors();
    // Stop signals are the watchdog's (see Watchdog.h): SDL's own handlers would
    // only queue a quit that nothing reads while a start-up step blocks.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Read before the probe may name a driver itself.
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    const bool driver_requested = requested != nullptr && *requested != '\0';
    std::string driver;
    bool deep_colour = false;
    {
        // The probe's connection stays open until SDL has made its own.
        Watchdog::waiting_for("the display to answer");
        const DisplayProbe probe;
        if (probe.problem()) {
            throw PlatformError("video could not start: " + *probe.problem());
        }
        // Only the driver whose display answered: another might crash on a display
        // that is not there (SDL's Wayland driver does).
        if (!probe.driver().empty()) {
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, probe.driver().c_str(),
                                    SDL_HINT_OVERRIDE);
        }
        deep_colour = probe.deep_colour();
        X11Watch::install();
        Watchdog::waiting_for("the video driver to start (it also asks the session bus)");
        // Xlib says a missing extension on standard error, and xcb under it the
        // server's refusal: the words go into our line instead.
        QuietStderr quiet;
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            throw PlatformError(std::string("video could not start: ") +
                                DisplayProbe::explain_refusal(quiet.words(), SDL_GetError()));
        }
        driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        // SDL quietly falls back to a driver that shows nothing when the display it
        // found fails it after all; a game nobody can see is a failure to start,
        // unless that driver was asked for.
        if (!driver_requested && (driver == "offscreen" || driver == "dummy")) {
            const std::string words = quiet.words();
            SDL_Quit();
            throw PlatformError("video could not start: " +
                                DisplayProbe::explain_refusal(
                                    words, "the display answered, but SDL could not use it"));
        }
    }
    for (const Uint32 type : UNUSED_EVENTS) {
        SDL_EventState(type, SDL_IGNORE);
    }
    KeyboardFocus::watch();
    // Under X11 without a GPU, SDL would route the window surface through OpenGL
    // (Mesa's software renderer): many times the CPU, threads and memory of the window
    // system's own framebuffer, and an X error where GLX is broken. Ask for the native
    // framebuffer at default priority, so a user's SDL_FRAMEBUFFER_ACCELERATION wins.
    // Drivers that have no framebuffer of their own keep SDL's accelerated surface,
    // their only one, and so do deep-colour (30-bit) X screens, which SDL's native
    // framebuffer has no pixel format for. SDL reads the hint once, at the first
    // window surface.
    if (driver != "wayland" && driver != "kmsdrm" && !deep_colour) {
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    }
    // Gamepads are welcome but not needed: without them the keyboard plays on.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "kryndal: gamepads could not start: %s\n", SDL_GetError());
    }
    if (TTF_Init() != 0) {
        std::string error = TTF_GetError();
        SDL_Quit();
        throw PlatformError("fonts could not start: " + error);
    }
    Watchdog::waiting_for("the window manager to show the window");
}

Platform::~Platform() {
    TTF_Quit();
    // Stopping the video driver over a broken X connection would hang in it; the
    // process is ending, and the display has already let go of everything it held.
    if (X11Watch::fate() != X11Watch::Fate::ConnectionLost) {
        SDL_Quit();
    }
}
