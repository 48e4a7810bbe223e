#pragma once
// What another X client does to the game's window, kept apart from the tests that
// use it: Xlib's macros (None, Bool, Window, KeyPress) would clash with the game's
// names.

// Destroys the X window behind the one SDL window there is, through a connection
// of its own, and waits until the server has done it; false when there is none.
bool destroy_the_window_from_outside();
