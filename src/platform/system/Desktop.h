#pragma once
// What the game needs of the system it runs on beyond SDL: a process that is safe to
// start, SDL's video started on a display that answers, a watch on the window for
// what SDL does not report, the keyboard's loss to another program told, quiet
// sound libraries, and the game's two font faces. Every system has its own
// implementation in a folder beside this header (linux/, ...), and the build compiles
// exactly one of them. Only src/platform and main.cpp include it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Rect;

namespace desktop {

// First of all, before anything opens a file, a connection or a thread: the standard
// descriptors point somewhere safe, a write to a closed pipe is no death, and there
// are descriptors enough for what the game opens. Throws PlatformError.
void make_process_safe();

// Starts SDL's video and events on a display that answers, with the system's hints
// for how the window's pixels reach the screen. Throws PlatformError saying why not.
void start_video();
// Stops what start_video started.
void stop_video();

// The window's life as the system sees it beside SDL.
void window_opened(SDL_Window* window);
void window_closing(SDL_Window* window);

// Hands the given places of the window's surface (window pixels), or the whole
// surface when `places` is null, to the display; SDL's result: 0, or negative with
// SDL's error set. SDL's own on the desktop; a browser page puts only those places
// on its canvas, where SDL would copy the whole window every time.
int show_window_places(SDL_Window* window, const SDL_Rect* places, int count);

// Once a frame, after SDL's queue was read: true when the window was destroyed from
// outside (a close request); throws PlatformError when the display broke.
bool window_gone();

// Watches the keyboard for the whole game, for what SDL does not report.
void watch_keyboard();
// Once a frame, after SDL's queue was read: what became of the keyboard since the last
// call. `lost`: it went to another program, so every key held is to be let go (SDL's
// own record of held keys has forgotten them too); `held_again`: it came back, and
// these keys (SDL's key codes) are held down on it. A key held again is let go by a
// key-up in SDL's queue when it is released.
struct KeyboardChange {
    bool lost = false;
    std::vector<std::int32_t> held_again;
};
KeyboardChange keyboard_changes();
// The keyboard is another program's now (the focus went elsewhere, or another
// program grabbed it, which SDL may not report): the pads hold and press nothing.
bool keyboard_away();

// The size in pixels to open the window at for a picture of width × height: where
// the desktop is scaled for its display (Windows at 125 %, 150 % or 200 %), the
// picture's size scaled alike, so that the game looks as large as everything else
// there, as far as the display's work area holds the window; the picture's own size
// elsewhere. Needs start_video first.
struct WindowSize {
    int width;
    int height;
};
WindowSize opening_window_size(int width, int height);

// The window manager's fullscreen state of the window, when the system has a window
// manager that keeps one SDL does not report (none otherwise: SDL's own fullscreen
// and the display's bounds are then all there is).
std::optional<bool> window_manager_fullscreen(SDL_Window* window);
// Asks that window manager to put the window into fullscreen or take it out, so that
// it fullscreens the head the window is on and gives back the size and maximised
// state it kept; false when there is none to ask.
bool ask_window_manager_fullscreen(SDL_Window* window, bool on);
// Whether the window and every window it lies in are shown (a window manager may hide
// a workspace by unmapping the frame around it, which SDL never hears of), as the
// system last told the game: called every frame, it asks the display nothing. None
// when the system cannot tell.
std::optional<bool> window_viewable(SDL_Window* window);

// Runs one start-up step of a library that may talk on standard error (a sound
// driver) with its words kept back: our own line says what failed.
void run_quietly(const std::function<void()>& step);
// Before the sound output is opened: the sound libraries' own messages are turned off.
void prepare_sound();

// The file of a family's bold face, or the closest face the system has; "" when it
// has none at all.
std::string bold_face_file(const std::string& family);
// What to say when bold_face_file found nothing for a family: the face missing and
// why, after "no font for " (the family "Arial": fontconfig has no face for it).
std::string missing_face(const std::string& family);

// After main has printed the line that ends the game with status 1 on standard
// error: shows it where the player sees it when standard error goes nowhere (a
// window program's on Windows); nothing more where a terminal shows it.
void show_failure(const std::string& line);

}  // namespace desktop
