#pragma once
// Lets go of the held keys the moment the window loses the keyboard, for any reason.
//
// A key released while another client has the keyboard is never seen by the game.
// SDL notices an ordinary loss of focus only a moment later, and one to a
// keyboard grab (a hotkey daemon, a screenshot tool, a window switcher, a screen
// locker) not at all: held Right would run the cannon to the edge until the grab
// ends. So the X server's focus changes are watched as SDL reads them, and the
// keyboard is reset at the next frame. When the focus comes back (the end of a grab
// too), the game's keys the X server holds down count as held again, so a focus
// that leaves and comes back before the game reads either lets go of nothing, and a
// Space held through it does not fire again. While the keyboard is away the pads
// hold nothing and press nothing, as the keys.
//
// That is the X server's, on Linux; where SDL hears of every loss itself (Windows, a
// browser page), there is nothing to watch.

class KeyboardFocus {
public:
    // Starts watching the X server's focus changes; call once SDL's video is up.
    // Takes SDL's event filter, and lets none of the X server's raw events into the
    // queue. Does nothing on other video drivers.
    static void watch();
    // Releases every held key if the window lost the keyboard since the last call,
    // and holds again those the X server holds down if it came back; the event source
    // calls it before it reads the held keys.
    static void release_keys_if_lost();
    // The keyboard is another client's now: the focus went elsewhere or another
    // client grabbed it, as the X server last said (never on other video drivers).
    static bool away();
};
