#pragma once
// The game's one window and the surface every frame is composed on.

#include <memory>
#include <string_view>

#include "platform/Surface.h"

struct SDL_Window;

class Window {
public:
    // Opens a window of the given size and caption; throws PlatformError.
    Window(std::string_view caption, int width, int height);

    Surface& surface() { return surface_; }
    void present();
    void set_icon(const Surface& icon);

private:
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
    Surface surface_;
};
