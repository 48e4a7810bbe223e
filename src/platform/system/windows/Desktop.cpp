// The Windows desktop's side of the game: SDL's own Windows video driver needs no
// probe and no watch beside it (a window closed from outside is an SDL quit event
// there, and the keyboard is let go by SDL when the window loses it), the sound
// libraries say nothing on their own, and the faces are the real "Courier New" and
// "Arial" from the system's fonts folder. A window program has no console, so a
// failure to start is shown in a message box too.

#include "platform/system/Desktop.h"

#include <SDL.h>

#include <cmath>
#include <numeric>
#include <optional>
#include <string>

#include "platform/system/PlatformError.h"
#include "platform/system/Watchdog.h"
#include "platform/system/windows/DisplayScale.h"
#include "platform/system/windows/FailureBox.h"
#include "platform/system/windows/FontFolder.h"

namespace desktop {

void make_process_safe() {}

void start_video() {
    Watchdog::waiting_for("the video driver to start");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw PlatformError(std::string("video could not start: ") + SDL_GetError());
    }
    // The window's own GDI framebuffer, as on an X server: a Direct3D surface
    // would cost more for the places a frame changes. A user's own setting wins.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
}

void stop_video() {
    SDL_Quit();
}

void window_opened(SDL_Window* /*window*/) {}

void window_closing(SDL_Window* /*window*/) {}

bool window_gone() {
    return false;
}

int show_window_places(SDL_Window* window, const SDL_Rect* places, int count) {
    return places != nullptr ? SDL_UpdateWindowSurfaceRects(window, places, count)
                             : SDL_UpdateWindowSurface(window);
}

void watch_keyboard() {}

KeyboardChange keyboard_changes() {
    return {};
}

// Windows tells SDL whenever the window loses the keyboard, and SDL tells the game.
bool keyboard_away() {
    return false;
}

// SDL's window sizes are the display's pixels here. SDL's own DPI scaling
// (SDL_HINT_WINDOWS_DPI_SCALING) would make them scaled units, but SDL 2.26 keeps
// the window's surface in those units and copies it unscaled: a quarter of the
// window at 200 %. So the window is opened larger by the display's scale and the
// scaler fills it. The size keeps the picture's shape exactly (800 × 600 in steps of
// 4 × 3), so that the scaler draws no bar beside it.
WindowSize opening_window_size(int width, int height) {
    const int steps = std::gcd(width, height);
    if (steps <= 0) {
        return {width, height};
    }
    const double scale = window_scale(width, height);
    const int scaled_steps = int(std::floor(steps * scale + 1e-6));
    return {width / steps * scaled_steps, height / steps * scaled_steps};
}

// Windows' fullscreen is SDL's own (a borderless window over the display); no window
// manager keeps a state of its own beside it.
std::optional<bool> window_manager_fullscreen(SDL_Window* /*window*/) {
    return std::nullopt;
}

bool ask_window_manager_fullscreen(SDL_Window* /*window*/, bool /*on*/) {
    return false;
}

// A minimised window is all Windows hides, and SDL reports it.
std::optional<bool> window_viewable(SDL_Window* /*window*/) {
    return std::nullopt;
}

void run_quietly(const std::function<void()>& step) {
    step();
}

void prepare_sound() {}

std::string bold_face_file(const std::string& family) {
    return find_bold_face(family);
}

std::string missing_face(const std::string& family) {
    return missing_bold_face(family);
}

void show_failure(const std::string& line) {
    show_failure_box(line);
}

}  // namespace desktop
