#include "platform/system/linux/KeyboardFocus.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>

namespace {

// Set from the event filter while SDL reads the X server's events, on the game's
// thread; read by the event source.
std::atomic<bool> focus_lost{false};

int look_at(void* /*unused*/, SDL_Event* event) {
    if (event->type != SDL_SYSWMEVENT) {
        return 1;
    }
    const SDL_SysWMmsg* message = event->syswm.msg;
    if (message != nullptr && message->subsystem == SDL_SYSWM_X11) {
        const XEvent& x = message->msg.x11.event;
        // The same losses SDL counts, and the grabs it ignores; a child window
        // taking the focus, or the pointer's doing, leaves the keyboard ours.
        if (x.type == FocusOut && x.xfocus.mode != NotifyUngrab &&
            x.xfocus.detail != NotifyInferior && x.xfocus.detail != NotifyPointer) {
            focus_lost = true;
        }
    }
    return 0;  // the game uses none of the raw events: they never fill the queue
}

}  // namespace

void KeyboardFocus::watch() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || SDL_strcmp(driver, "x11") != 0) {
        return;
    }
    SDL_SetEventFilter(look_at, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void KeyboardFocus::release_keys_if_lost() {
    if (focus_lost.exchange(false)) {
        SDL_ResetKeyboard();
    }
}
