#pragma once
// What becomes of the window that SDL does not report: destroyed from outside, the
// display broken, hidden by a window manager.

#include <optional>

struct SDL_Window;

namespace window_watch {

// Once a frame, after SDL's queue was read: true when the window was destroyed from
// outside (a close request); throws PlatformError when the display broke.
bool gone();

// Whether the window and every window it lies in are shown (a window manager may hide
// a workspace by unmapping the frame around it, which SDL never hears of), as the
// system last told the game: called every frame, it asks the display nothing. None
// when the system cannot tell.
std::optional<bool> viewable(SDL_Window* window);

}  // namespace window_watch
