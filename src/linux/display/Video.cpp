// SDL's video on a Linux desktop: X11 or Wayland found through their own client
// libraries (opened while the game runs, where they are installed) before SDL starts
// only the driver whose display answered, the message buses that would keep SDL
// waiting left out, and the window's pixels shown through the window system's own
// framebuffer where it has one.

#include "system/Video.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "linux/bus/BusProbe.h"
#include "linux/display/DisplayProbe.h"
#include "linux/libraries/LibX11.h"
#include "linux/process/DescriptorLimit.h"
#include "linux/process/QuietStderr.h"
#include "linux/x11/X11Watch.h"
#include "system/PlatformError.h"
#include "system/Watchdog.h"

namespace video {

void start() {
    ensure_enough_descriptors();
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
        if (LibX11::available()) {
            X11Watch::install();
        }
        // SDL asks the message buses as it starts; one that never answers is left out.
        Watchdog::waiting_for("the message buses to answer");
        leave_out_mute_buses();
        Watchdog::waiting_for("the video driver to start");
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
}

}  // namespace video
