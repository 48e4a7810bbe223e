#pragma once
// The game's one window as the frame sees it: hidden() before a frame is composed,
// begin_frame() to compose it on, present() to show it. Each job is a part of its
// own: the SDL window and its size on opening (WindowHandle), the picture frames are
// composed on and the window's surface it reaches (WindowPicture), what each frame
// hands the display (WindowPresenter), whether anybody can see the window
// (WindowVisibility), its fullscreen (WindowFullscreen) and the keys that work it
// (WindowKeys). The window's events, as SDL queues them, tell the parts what changed.

#include <optional>
#include <span>
#include <string_view>

#include "base/Rect.h"
#include "gfx/FrameTarget.h"
#include "gfx/Surface.h"
#include "platform/WindowFullscreen.h"
#include "platform/WindowHandle.h"
#include "platform/WindowKeys.h"
#include "platform/WindowPicture.h"
#include "platform/WindowPresenter.h"
#include "platform/WindowVisibility.h"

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
    const Surface& surface() const { return picture_.picture(); }

    // Minimised, hidden, or inside a window that is not shown: nobody can see the
    // window, nothing need be composed, and present() shows nothing. The whole window
    // is presented again once it is seen again.
    bool hidden();
    // The picture to compose this frame on, fresh when it holds pixels no frame was
    // composed on (and then the display is handed the whole window); none when the
    // window has no surface to show now.
    std::optional<FrameTarget> begin_frame();
    // Shows the places of the picture that changed since the last present, or the
    // whole window when the display lost what it showed.
    void present(std::span<const Rect> changed);

    void set_icon(const Surface& icon);

    // The keys that work the window, for whoever reads the keyboard to hand over.
    WindowKeys& keys() { return keys_; }
    bool fullscreen() const { return fullscreen_.on(); }

    using Presented = WindowPresenter::Presented;
    const Presented& last_presented() const { return presenter_.last_presented(); }

private:
    static int watch(void* self, SDL_Event* event);
    // The window's surface may be new and the display lost what it showed: the next
    // frame takes the surface up afresh and presents the whole window.
    void start_over();

    WindowHandle handle_;
    WindowPicture picture_;
    WindowPresenter presenter_;
    WindowVisibility visibility_;
    WindowFullscreen fullscreen_;
    WindowKeys keys_;
};
