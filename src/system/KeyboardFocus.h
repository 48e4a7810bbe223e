#pragma once
// Tells the event source the moment the window loses the keyboard, for any reason,
// and which keys are held down on it when it comes back.
//
// A key released while another client has the keyboard is never seen by the game.
// SDL notices an ordinary loss of focus only a moment later, and one to a
// keyboard grab (a hotkey daemon, a screenshot tool, a window switcher, a screen
// locker) not at all: held Right would run the cannon to the edge until the grab
// ends. So the X server's focus changes are watched as SDL reads them, and the loss
// is reported at the next frame, for the event source to let go of every key it
// holds. When the focus comes back (the end of a grab too), the keys the X server
// holds down are reported as held again, so a focus that leaves and comes back
// before the game reads either lets go of nothing, and a Space held through it does
// not fire again. SDL, taking the focus back, does not know those keys as held and
// would drop their release: the release of each is put in SDL's queue as a key-up.
// While the keyboard is away the pads hold nothing and press nothing, as the keys.
//
// That is the X server's, on Linux; where SDL hears of every loss itself (Windows, a
// browser page), there is nothing to watch.

#include <cstdint>
#include <vector>

class KeyboardFocus {
public:
    // What became of the keyboard since the last call. `lost`: it went to another
    // program, so every key held is to be let go (SDL's own record of held keys has
    // forgotten them too); `held_again`: it came back, and these keys (SDL's key
    // codes) are held down on it. A key held again is let go by a key-up in SDL's
    // queue when it is released.
    struct Change {
        bool lost = false;
        std::vector<std::int32_t> held_again;
    };

    // Starts watching the X server's focus changes; call once SDL's video is up.
    // Takes SDL's event filter, and lets none of the X server's raw events into the
    // queue. Does nothing on other video drivers.
    static void watch();
    // Whether the window lost the keyboard since the last call, and the keys the X
    // server holds down if it came back; the event source calls it once a frame,
    // after SDL's queue was read.
    static Change changes();
    // The keyboard is another client's now: the focus went elsewhere or another
    // client grabbed it, as the X server last said (never on other video drivers).
    static bool away();
};
