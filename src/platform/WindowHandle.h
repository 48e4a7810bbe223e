#pragma once
// The game's SDL window itself and its size on opening: resizable, at the size of the
// picture it shows, or larger by the desktop's scale for its display where the system
// scales it (Windows at 150 %). The system is told of it once it is open and before it
// closes.

#include <memory>
#include <string_view>

struct SDL_Window;

class WindowHandle {
public:
    // Opens the window with the caption for a picture of the given size; throws
    // PlatformError.
    WindowHandle(std::string_view caption, int picture_width, int picture_height);

    SDL_Window* sdl() const { return window_.get(); }
    // The size it opened at, in window pixels.
    int opened_width() const { return opened_width_; }
    int opened_height() const { return opened_height_; }

private:
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
    int opened_width_;
    int opened_height_;
};
