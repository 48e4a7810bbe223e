#pragma once
// The size the window opens at.

namespace window_size {

struct Pixels {
    int width;
    int height;
};

// The size in pixels to open the window at for a picture of width × height: where
// the desktop is scaled for its display (Windows at 125 %, 150 % or 200 %), the
// picture's size scaled alike, so that the game looks as large as everything else
// there, as far as the display's work area holds the window; the picture's own size
// elsewhere. Needs video::start first.
Pixels opening(int width, int height);

}  // namespace window_size
