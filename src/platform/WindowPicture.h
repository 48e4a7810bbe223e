#pragma once
// The picture every frame is composed on, always of the size the game asked for, and
// the window's surface it reaches. While the window has that size in pixels the
// picture is the window's own surface, drawn on directly; at any other size (made so
// by the desktop's scale, the player, the window manager, fullscreen or a
// high-density output) it is a picture of ours, scaled to fit into the window's
// surface (WindowScaler).

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "base/Rect.h"
#include "gfx/FrameTarget.h"
#include "gfx/Surface.h"
#include "platform/WindowScaler.h"

struct SDL_Window;
struct SDL_Surface;

class WindowPicture {
public:
    // Takes up the window's surface as it is on opening; throws PlatformError when the
    // window has none, or has pixels in a format the picture cannot be scaled into.
    WindowPicture(SDL_Window* window, int width, int height);
    WindowPicture(const WindowPicture&) = delete;
    WindowPicture& operator=(const WindowPicture&) = delete;

    // The picture frames are composed on, to read.
    const Surface& picture() const { return picture_; }
    // The window's surface the picture reaches; empty while the window has none.
    const Surface& window_surface() const { return window_surface_; }

    // The window's surface may have been made anew, often where the old one was: the
    // next frame takes it up again. Safe from any thread (SDL's event watch).
    void retake_surface() { surface_may_change_ = true; }

    // Takes up the window's surface as it is before a frame is composed (its address
    // and size) and hands over the picture to compose the frame on, fresh when it
    // holds pixels no frame was composed on: the window's surface was made anew, or
    // the picture moved between the window's surface and ours. Addresses say nothing
    // of this: a new surface often lies where the old one was. None when the window
    // has no surface now: then nothing can be composed.
    std::optional<FrameTarget> begin_frame();

    // Brings the window's surface up to date with the whole picture, scaled when the
    // window has another size.
    void reach_whole();
    // Brings the window's surface up to date with the changed places of the picture
    // and returns the window places they reached: the same places while the picture
    // is the window's surface, those its scaling reached otherwise.
    std::span<const Rect> reach(std::span<const Rect> changed);

private:
    bool take_up_surface();
    void take_up(SDL_Surface* live);
    void use_own_picture(std::uint32_t format);  // in the given SDL pixel format

    SDL_Window* window_;
    int width_;
    int height_;
    Surface window_surface_;  // the window's own, borrowed from SDL
    // Our picture while the window has another size, in the window's pixel format.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> own_picture_;
    Surface picture_;
    std::optional<WindowScaler> scaler_;  // while the window has another size
    std::vector<Rect> reached_;           // the window places the last scaling reached
    // Counts the pictures frames were composed on; begin_frame tells the frame its
    // picture is fresh when the count moved since the last frame.
    std::uint64_t generation_ = 1;
    std::uint64_t generation_handed_ = 0;
    std::atomic<bool> surface_may_change_{true};
};
