#pragma once
// What the desktop's window manager says of the window, where it keeps a state SDL
// does not report (X11's EWMH window managers): whether it keeps the window
// fullscreen. Elsewhere SDL's own fullscreen and the display's bounds are all there is.
//
// A window manager that makes the window fullscreen itself (a key of its own, wmctrl,
// a rule) does not tell SDL so, and SDL's own fullscreen takes the size of the display
// SDL believes the window is on, which is not the head it is on when SDL sees two
// heads as one display. So on a desktop whose window manager keeps the fullscreen
// state (the EWMH `_NET_WM_STATE`), the game asks the window manager for fullscreen
// and for leaving it, as wmctrl does, and reads the state back from the window; the
// window manager knows the head and gives back the size and the maximised state the
// window had before.

#include <optional>

struct SDL_Window;

namespace window_manager_state {

// The window manager's fullscreen state of the window: none when the window is not an
// X11 window under a window manager that keeps it (no window manager, another video
// driver).
std::optional<bool> fullscreen(SDL_Window* window);

// Asks the window manager to put the window into fullscreen (or take it out of it);
// false when there is none to ask, as for fullscreen().
bool ask_fullscreen(SDL_Window* window, bool on);

}  // namespace window_manager_state
