#pragma once
// What each frame hands the display: the places of the window the frame changed, or
// the whole window when the display lost what it showed (the window was exposed,
// shown, restored, resized or moved to another output, its surface was made anew,
// or the last present failed). Nothing outside the window's surface is handed over.

#include <atomic>
#include <span>
#include <vector>

#include "base/Rect.h"
#include "platform/WindowPicture.h"

struct SDL_Window;
struct SDL_Rect;

class WindowPresenter {
public:
    // What the last present handed to the display, in window pixels.
    struct Presented {
        bool whole = false;
        int rects = 0;
        long pixels = 0;
    };

    explicit WindowPresenter(SDL_Window* window);
    ~WindowPresenter();  // where SDL_Rect is known
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    // The display lost what the window showed: the next present hands it the whole
    // window. Safe from any thread (SDL's event watch).
    void lost_display() { needs_whole_ = true; }

    // Shows the places of the picture that changed since the last present, scaled into
    // the window's surface when it has another size; false when the display did not
    // take them (said in one line the first time), and the next present hands it the
    // whole window.
    bool present(WindowPicture& picture, std::span<const Rect> changed);
    // Shows nothing this frame: nobody can see the window.
    void skip() { presented_ = {}; }

    const Presented& last_presented() const { return presented_; }

private:
    bool present_whole(WindowPicture& picture);
    bool show(const Surface& window_surface, std::span<const Rect> places);
    bool shown(int result);  // SDL's result: one line the first time it fails

    SDL_Window* window_;
    std::atomic<bool> needs_whole_{true};
    bool told_of_failure_ = false;
    std::vector<SDL_Rect> rects_;
    Presented presented_;
};
