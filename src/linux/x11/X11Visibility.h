#pragma once
// Whether anybody can see the window on X11, kept from the events the window gets, so
// that a frame never waits on the X server to know it.
//
// A window manager hides a workspace by unmapping the frame our window lies in, and
// minimises by unmapping the window itself; an unmap of the window or of any window
// it lies in makes it unviewable. The X server sends no event when a window goes
// unviewable through an ancestor, so every window our window lies in is watched for
// its own unmap. Coming back, the X server always sends the window a visibility
// change (from not viewable to viewable, whatever is over it), so that event alone
// says the window is viewable again: a map of one ancestor proves nothing while
// another is unmapped. Being covered, or a compositor redirecting the window, is not
// being hidden: the picture is still drawn then. A window manager's word that the
// window is iconic (WM_STATE) hides it too; the EWMH hidden state is SDL's to read.
//
// The windows our window lies in are learnt when it is watched and again after it is
// reparented (a window manager starting or going away), each time with a few
// requests; after that the window's and its ancestors' events are all there is.

#include <optional>

union _XEvent;
struct SDL_Window;

class X11Visibility {
public:
    // Starts keeping the state of the window SDL made, forgetting any watched before;
    // does nothing for a window on another video driver. Asks the X server for the
    // window's state and selects the events it needs, once.
    static void watch(SDL_Window* window);
    // Stops keeping it, if it is the one watched.
    static void forget(SDL_Window* window);
    // Each X event as SDL reads it (from the keyboard watch's event filter).
    static void see(const _XEvent& event);
    // Whether the window is viewable and not iconic, as the events last said; none
    // when the window is not the one watched (another video driver). Asks nothing.
    static std::optional<bool> seen(SDL_Window* window);
};
