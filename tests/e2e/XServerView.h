#pragma once
// Our own connection to the X server a game's window is on: reads the window's
// pixels back as the server holds them, puts a window of ours over it, and asks the
// window manager for what a desktop does to a window (another size, fullscreen,
// minimised, restored), the way any other X client would. The X11
// headers stay in XServerView.cpp, since their names (Window, Font, KeyPress)
// collide with the game's.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

struct SDL_Window;

class XServerView {
public:
    // Opens the display named by DISPLAY; throws std::runtime_error.
    XServerView();
    ~XServerView();
    XServerView(const XServerView&) = delete;
    XServerView& operator=(const XServerView&) = delete;

    // The X11 window behind an SDL window, or 0 when it is not on X11.
    static unsigned long x_window_of(SDL_Window* window);

    // The window's pixels as 0xRRGGBB, row after row; false when it cannot be read.
    bool read(unsigned long window, int width, int height, std::vector<std::uint32_t>& pixels);

    // A plain window of ours, in a colour the game never shows, over the middle of
    // the given one; gone again with uncover.
    unsigned long cover(unsigned long window);
    void uncover(unsigned long lid);

    // The window's size as the server has it; {0, 0} when it cannot be asked.
    std::pair<int, int> size(unsigned long window);
    // Where the window's top left corner is on the screen.
    std::pair<int, int> position(unsigned long window);
    // The size of the screen the window is on.
    std::pair<int, int> screen_size();
    // Mapped and every ancestor mapped: what is shown can be read back.
    bool viewable(unsigned long window);
    // The window manager has it minimised (WM_STATE is IconicState).
    bool iconic(unsigned long window);
    // Whether a window manager runs (it sets _NET_SUPPORTING_WM_CHECK on the root).
    bool window_manager_runs();

    // Asks for another size; a window manager may adjust or refuse it.
    void resize(unsigned long window, int width, int height);
    // Asks the window manager to add or remove the fullscreen state (EWMH).
    void set_fullscreen(unsigned long window, bool on);
    // Asks the window manager to minimise the window (ICCCM).
    void minimise(unsigned long window);
    // Asks the window manager to show and activate the window again (EWMH).
    void restore(unsigned long window);
    // Takes the window off the screen and puts it back, as its own client could.
    void hide(unsigned long window);
    void show(unsigned long window);

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};
