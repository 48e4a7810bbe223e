#pragma once
// The game's one window and the surface every frame is composed on.

#include <atomic>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "base/Rect.h"
#include "platform/Surface.h"

struct SDL_Window;
struct SDL_Rect;
union SDL_Event;

class Window {
public:
    // Opens a window of the given size and caption; throws PlatformError.
    Window(std::string_view caption, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Surface& surface() { return surface_; }
    // Shows the places of the surface that changed since the last present. The
    // whole surface goes instead when the display lost what it showed: the window
    // was exposed, shown, restored, resized or moved to another output, or its
    // surface was made anew.
    void present(std::span<const Rect> changed);
    void set_icon(const Surface& icon);

    // What the last present handed to the display.
    struct Presented {
        bool whole = false;
        int rects = 0;
        long pixels = 0;
    };
    const Presented& last_presented() const { return presented_; }

private:
    static int watch(void* self, SDL_Event* event);
    void present_whole();
    void refresh_surface();

    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
    Surface surface_;
    // Set from SDL's event watch when the display needs the whole window again.
    std::atomic<bool> needs_whole_{true};
    std::vector<SDL_Rect> rects_;
    Presented presented_;
};
