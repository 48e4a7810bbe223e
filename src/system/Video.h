#pragma once
// SDL's video started on a display that answers. SDL_Quit stops it.

namespace video {

// Starts SDL's video and events on a display that answers, with the system's hints
// for how the window's pixels reach the screen. Throws PlatformError saying why not.
void start();

}  // namespace video
