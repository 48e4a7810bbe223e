#pragma once
// The picture the desktop shows for the game's window: a top-row alien on a dark
// rounded tile, drawn at start-up like every other picture of the game. The build
// draws the same picture at the desktop's icon sizes for the launcher entry.

#include "gfx/Surface.h"

// Side of the square icon the window carries, in pixels.
inline constexpr int WINDOW_ICON_SIZE = 64;

// The icon drawn at `size` pixels a side: every shape is laid out for the 64-pixel
// icon and scaled before it is drawn, so a large icon is drawn sharp at its own size
// rather than enlarged from a small one.
Surface make_window_icon(int size = WINDOW_ICON_SIZE);
