#include "XRival.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

::Window x11_window_of(SDL_Window* game) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (game == nullptr || SDL_GetWindowWMInfo(game, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return 0;
    }
    return info.info.x11.window;
}

}  // namespace

void XRival::Close::operator()(_XDisplay* display) const {
    XCloseDisplay(display);
}

XRival::XRival() : display_(XOpenDisplay(nullptr)) {
    if (!display_) {
        return;
    }
    Display* display = display_.get();
    const ::Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0, 0, 0);
    XSelectInput(display, window, StructureNotifyMask);
    XStoreName(display, window, "kryndal-rival");
    XMapWindow(display, window);
    // Bounded: a window manager that never maps it leaves the rival not ok.
    for (int i = 0; i < 200; ++i) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, window, &attributes);
        // The focus can only be set to a viewable window, BadMatch otherwise, so window_ stays 0
        // until the map has taken effect. 200 tries 10 ms apart give about two seconds.
        if (attributes.map_state == IsViewable) {
            window_ = window;
            return;
        }
        SDL_Delay(10);
    }
}

XRival::~XRival() = default;

void XRival::take_focus() {
    XSetInputFocus(display_.get(), window_, RevertToParent, CurrentTime);
    XSync(display_.get(), False);
}

void XRival::give_focus_to(SDL_Window* game) {
    XSetInputFocus(display_.get(), x11_window_of(game), RevertToParent, CurrentTime);
    XSync(display_.get(), False);
}

bool XRival::grab_keyboard() {
    const int result =
        XGrabKeyboard(display_.get(), window_, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    XSync(display_.get(), False);
    return result == GrabSuccess;
}

void XRival::ungrab_keyboard() {
    XUngrabKeyboard(display_.get(), CurrentTime);
    XSync(display_.get(), False);
}

// Both requests go out before the single XSync; a sync between them would give the game time to
// read the loss alone.
void XRival::take_focus_and_give_it_back(SDL_Window* game) {
    XSetInputFocus(display_.get(), window_, RevertToParent, CurrentTime);
    XSetInputFocus(display_.get(), x11_window_of(game), RevertToParent, CurrentTime);
    XSync(display_.get(), False);
}

void XRival::set_autorepeat(bool on) {
    XKeyboardControl control{};
    control.auto_repeat_mode = on ? AutoRepeatModeOn : AutoRepeatModeOff;
    XChangeKeyboardControl(display_.get(), KBAutoRepeatMode, &control);
    XSync(display_.get(), False);
}
