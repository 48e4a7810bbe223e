#pragma once
// Lets go of the held keys the moment the window loses the keyboard, for any reason.
//
// A key released while another client has the keyboard is never seen by the game.
// SDL notices an ordinary loss of focus only a moment later, and one to a
// keyboard grab (a hotkey daemon, a screenshot tool, a window switcher, a screen
// locker) not at all: held Right would run the cannon to the edge until the grab
// ends. So the X server's focus changes are watched as SDL reads them, and the
// keyboard is reset at the next frame. When the focus comes back, the X server
// tells SDL which keys are down, and a key still held counts again.

class KeyboardFocus {
public:
    // Starts watching the X server's focus changes; call once SDL's video is up.
    // Takes SDL's event filter, and lets none of the X server's raw events into the
    // queue. Does nothing on other video drivers.
    static void watch();
    // Releases every held key if the window lost the keyboard since the last call;
    // the event source calls it before it reads the held keys.
    static void release_keys_if_lost();
};
