#pragma once
// The window's fullscreen: on the window's own head, at the desktop's size (no mode
// change). Under a window manager that keeps the fullscreen state the window manager
// is asked, and its state is the window's, whoever made it fullscreen; leaving gives
// back what the window manager kept (size, maximised). Elsewhere SDL's own
// fullscreen, and leaving gives back the size before it. A fullscreen that fails is
// one line, and the game plays on in the window as it was.

#include <cstdint>

struct SDL_Window;

class WindowFullscreen {
public:
    // For a window of the given size until it first goes fullscreen.
    WindowFullscreen(SDL_Window* window, int windowed_width, int windowed_height)
        : window_(window), windowed_width_(windowed_width), windowed_height_(windowed_height) {}

    bool on() const;
    void toggle();
    void leave();

private:
    bool covers_its_display() const;
    void set_sdl_fullscreen(std::uint32_t flags);  // one line the first time it fails

    SDL_Window* window_;
    // The size to give back on leaving SDL's own fullscreen.
    int windowed_width_;
    int windowed_height_;
    bool told_of_failure_ = false;
};
