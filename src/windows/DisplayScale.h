#pragma once
// How large Windows draws everything on the game's display: the desktop's scale
// (125 %, 150 %, 200 % in its display settings) as the game's window should follow
// it. The game declares itself aware of each display's scale in its manifest, so
// Windows does not stretch its pixels; the window is made larger instead and the
// game's scaler fills it.

// The factor a picture of width × height is scaled by in the window opened for it
// on SDL's first display, the one a centred window opens on: the display's scale
// (its pixels per inch over 96), made smaller where the window and its frame would
// not fit the display's work area, and never below 1. 1 when SDL cannot tell.
double window_scale(int width, int height);
