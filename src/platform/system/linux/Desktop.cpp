// The Linux desktop's side of the game: X11 or Wayland found and watched through
// their own client libraries (opened while the game runs, where they are installed),
// the keyboard's focus on X, ALSA and libpulse kept quiet, the process made safe
// against what a hostile start hands it, and the faces found through fontconfig.

#include "platform/system/Desktop.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/system/PlatformError.h"
#include "platform/system/Watchdog.h"
#include "platform/system/linux/AlsaMessages.h"
#include "platform/system/linux/BusProbe.h"
#include "platform/system/linux/DescriptorLimit.h"
#include "platform/system/linux/DisplayProbe.h"
#include "platform/system/linux/FontFaces.h"
#include "platform/system/linux/KeyboardFocus.h"
#include "platform/system/linux/LibX11.h"
#include "platform/system/linux/QuietStderr.h"
#include "platform/system/linux/StandardStreams.h"
#include "platform/system/linux/WindowManagerState.h"
#include "platform/system/linux/X11Visibility.h"
#include "platform/system/linux/X11Watch.h"

namespace desktop {

void make_process_safe() {
    // Before anything opens a connection: a closed standard descriptor would be
    // handed to the X connection, and our messages would be written into it.
    make_standard_streams_safe();
    // The watchdog's thread and pipe need descriptors of their own.
    ensure_enough_descriptors();
}

void start_video() {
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

void stop_video() {
    SDL_Quit();
}

void window_opened(SDL_Window* window) {
    X11Watch::watch(window);
    X11Visibility::watch(window);
}

void window_closing(SDL_Window* window) {
    X11Visibility::forget(window);
    X11Watch::forget(window);
}

int show_window_places(SDL_Window* window, const SDL_Rect* places, int count) {
    return places != nullptr ? SDL_UpdateWindowSurfaceRects(window, places, count)
                             : SDL_UpdateWindowSurface(window);
}

bool window_gone() {
    switch (X11Watch::fate()) {
        case X11Watch::Fate::Fine:
            return false;
        case X11Watch::Fate::WindowGone:
            return true;
        case X11Watch::Fate::Failed:
            break;
    }
    throw PlatformError(X11Watch::what_happened());
}

void watch_keyboard() {
    KeyboardFocus::watch();
}

KeyboardChange keyboard_changes() {
    return KeyboardFocus::changes();
}

bool keyboard_away() {
    return KeyboardFocus::away();
}

// SDL's X11 and Wayland windows open in the desktop's own units (Wayland's scaled
// outputs give the window more pixels, which the scaler fills).
WindowSize opening_window_size(int width, int height) {
    return {width, height};
}

std::optional<bool> window_manager_fullscreen(SDL_Window* window) {
    return window_manager_state::fullscreen(window);
}

bool ask_window_manager_fullscreen(SDL_Window* window, bool on) {
    return window_manager_state::ask_fullscreen(window, on);
}

std::optional<bool> window_viewable(SDL_Window* window) {
    return X11Visibility::seen(window);
}

void run_quietly(const std::function<void()>& step) {
    QuietStderr quiet;
    step();
}

void prepare_sound() {
    silence_alsa_messages();
}

std::string bold_face_file(const std::string& family) {
    return find_bold_face(family);
}

std::string missing_face(const std::string& family) {
    return "the family \"" + family + "\": fontconfig has no face for it";
}

void show_failure(const std::string& /*line*/) {}

}  // namespace desktop
