#pragma once
// Another X client beside the game, on a connection of its own: a window of its own
// that takes the keyboard focus from the game, or a grab of the whole keyboard (as a
// screen locker or a hotkey tool makes), and the focus given back to the game's
// window. Kept apart from the tests that use it: Xlib's macros would clash with the
// game's names.

#include <memory>

struct SDL_Window;
struct _XDisplay;

class XRival {
public:
    // Opens its connection and maps its window; ok() tells whether both worked.
    XRival();
    ~XRival();
    XRival(const XRival&) = delete;
    XRival& operator=(const XRival&) = delete;

    bool ok() const { return window_ != 0; }
    // Each waits until the X server has done it (the rival's requests are synced).
    void take_focus();
    void give_focus_to(SDL_Window* game);
    bool grab_keyboard();  // false when the server refused the grab
    void ungrab_keyboard();
    // The focus taken and given back to the game at once, before the game reads the
    // events of either.
    void take_focus_and_give_it_back(SDL_Window* game);
    // The X server's autorepeat, for every client, on or off.
    void set_autorepeat(bool on);

private:
    struct Close {
        void operator()(_XDisplay* display) const;
    };
    std::unique_ptr<_XDisplay, Close> display_;
    unsigned long window_ = 0;
};
