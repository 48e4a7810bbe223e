#pragma once
// The game's one window and the picture every frame is composed on. The picture is
// always the size the game asked for; the window opens at that size, or larger by the
// desktop's scale for its display where the system scales it (Windows at 150 %), and
// a window of any other size, made so by that scale, its player, its window manager,
// fullscreen or a high-density output, shows the picture scaled to fit (WindowScaler).

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/Rect.h"
#include "gfx/FrameTarget.h"
#include "gfx/Surface.h"
#include "platform/WindowScaler.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;
struct SDL_KeyboardEvent;
union SDL_Event;

class Window {
public:
    // Opens a resizable window with the caption for a picture of the given size;
    // throws PlatformError.
    Window(std::string_view caption, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The picture frames are composed on, to read, always of the size asked for.
    // While the window has that size in pixels this is the window's own surface,
    // drawn on directly; at any other size it is a picture of ours that present()
    // scales into the window.
    const Surface& surface() const { return picture_; }

    // Takes up the window as it is before a frame is composed (its live surface and
    // size) and hands over the picture to compose the frame on, fresh when it holds
    // pixels no frame was composed on: the window's surface was made anew (a resize,
    // another output, a restore), or the picture moved between the window's surface
    // and ours. Addresses say nothing of this: a new surface often lies where the old
    // one was. None when the window has no surface to show now: then nothing can be
    // composed.
    std::optional<FrameTarget> begin_frame();
    // Minimised, hidden, or inside a window that is not shown (a workspace nobody
    // looks at): nobody can see the window, nothing need be composed, and present()
    // shows nothing. Asks the display nothing: the window's events tell it. The whole
    // window is presented again once it is seen again.
    bool hidden();
    // Shows the places of the picture that changed since the last present, scaled to
    // the window when it has another size. The whole window goes instead when the
    // display lost what it showed: the window was exposed, shown, restored, resized
    // or moved to another output, or its surface was made anew.
    void present(std::span<const Rect> changed);
    void set_icon(const Surface& icon);

    // The keys that are the window's and never the game's: F11 and Alt+Enter toggle
    // fullscreen, Escape leaves it.
    static bool is_own_key(const SDL_KeyboardEvent& key);
    void handle_own_key(const SDL_KeyboardEvent& key);
    // Fullscreen on the window's own head, at the desktop's size (no mode change).
    // Under a window manager that keeps the fullscreen state the window manager is
    // asked, and its state is the window's, whoever made it fullscreen; leaving gives
    // back what the window manager kept (size, maximised). Elsewhere SDL's own
    // fullscreen, and leaving gives back the size before it.
    void toggle_fullscreen();
    void leave_fullscreen();
    bool fullscreen() const;

    // What the last present handed to the display, in window pixels.
    struct Presented {
        bool whole = false;
        int rects = 0;
        long pixels = 0;
    };
    const Presented& last_presented() const { return presented_; }

private:
    static int watch(void* self, SDL_Event* event);
    // hidden()'s last answer, without looking again.
    bool hidden_as_last_asked() const;
    bool take_up_surface();
    void take_up(SDL_Surface* live);
    void use_own_picture(std::uint32_t format);  // in the given SDL pixel format
    bool covers_its_display() const;
    void set_sdl_fullscreen(std::uint32_t flags);  // one line the first time it fails
    void present_whole();
    void note_present(int result);  // SDL's result: one line the first time it fails
    void update(std::span<const Rect> places);

    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
    int picture_width_;
    int picture_height_;
    // The size to give back on leaving SDL's own fullscreen.
    int windowed_width_;
    int windowed_height_;
    Surface window_surface_;  // the window's own, borrowed from SDL
    // Our picture while the window has another size, in the window's pixel format.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> own_picture_;
    Surface picture_;
    std::optional<WindowScaler> scaler_;  // while the window has another size
    // Counts the pictures frames were composed on; begin_frame tells the frame its
    // picture is fresh when the count moved since the last frame.
    std::uint64_t generation_ = 1;
    std::uint64_t generation_handed_ = 0;
    // Set from SDL's event watch: the window's surface may be made anew, the display
    // needs the whole window again, nobody can see the window.
    std::atomic<bool> surface_may_change_{true};
    std::atomic<bool> needs_whole_{true};
    std::atomic<bool> hidden_{false};
    bool unviewable_ = false;  // the system said so at the last look
    bool told_of_fullscreen_failure_ = false;
    bool told_of_present_failure_ = false;
    std::vector<Rect> places_;
    std::vector<SDL_Rect> rects_;
    Presented presented_;
};
