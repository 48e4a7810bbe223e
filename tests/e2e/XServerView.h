#pragma once
// Our own connection to the X server a game's window is on: reads the window's
// pixels back as the server holds them, and puts a window of ours over it. The X11
// headers stay in XServerView.cpp, since their names (Window, Font, KeyPress)
// collide with the game's.

#include <cstdint>
#include <memory>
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

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};
