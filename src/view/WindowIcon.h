#pragma once
// The picture the desktop shows for the game's window: a top-row alien on a dark
// rounded tile, drawn at start-up like every other picture of the game.

#include "platform/Surface.h"

// Side of the square icon, in pixels.
inline constexpr int WINDOW_ICON_SIZE = 64;

Surface make_window_icon();
