#pragma once
// What another X client does to the game's window, kept apart from the tests that
// use it: Xlib's macros (None, Bool, Window, KeyPress) would clash with the game's
// names.

// Destroys the X window behind the one SDL window there is, through a connection
// of its own, and waits until the server has done it; false when there is none.
bool destroy_the_window_from_outside();

// Harmless X errors of the kind a library meets: a request about a window that is
// gone, made on a connection of the test's own, or on the game's own connection (SDL's
// for its one window), and an atom that does not exist. Each waits until the server
// has answered; false when there is no SDL window on X.
bool make_an_error_on_another_connection();
bool make_errors_on_the_games_connection();
