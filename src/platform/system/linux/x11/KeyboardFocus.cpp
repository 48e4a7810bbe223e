#include "platform/system/KeyboardFocus.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <atomic>

#include "platform/system/linux/x11/X11Visibility.h"

namespace {

// Set from the event filter while SDL reads the X server's events, on the game's
// thread; read by the event source. `reset_due`: the held keys are to be let go at
// the next read; `returned`: the keyboard came back since, and the keys the X
// server holds down are to count again; `keyboard_away`: the keyboard is another
// client's now.
std::atomic<bool> reset_due{false};
std::atomic<bool> returned{false};
std::atomic<bool> keyboard_away{false};
std::atomic<Display*> display{nullptr};

int look_at(void* /*unused*/, SDL_Event* event) {
    if (event->type != SDL_SYSWMEVENT) {
        return 1;
    }
    const SDL_SysWMmsg* message = event->syswm.msg;
    if (message != nullptr && message->subsystem == SDL_SYSWM_X11) {
        const XEvent& x = message->msg.x11.event;
        // The one place the X server's events are seen: the window's visibility is
        // kept from them too.
        X11Visibility::see(x);
        // A child window taking the focus, or the pointer's doing, leaves the
        // keyboard ours.
        const bool ours_still =
            x.xfocus.detail == NotifyInferior || x.xfocus.detail == NotifyPointer;
        if (x.type == FocusOut && !ours_still && x.xfocus.mode != NotifyUngrab) {
            // The same losses SDL counts, and the grabs it ignores.
            reset_due = true;
            keyboard_away = true;
        } else if (x.type == FocusIn && !ours_still) {
            keyboard_away = false;
            returned = true;
            display = x.xany.display;
        }
    }
    return 0;  // the game uses none of the raw events: they never fill the queue
}

// The keys the game reads, as the X server and SDL name them.
struct GameKey {
    KeySym x;
    SDL_Keycode sdl;
};
constexpr GameKey game_keys[] = {
    {XK_Left, SDLK_LEFT}, {XK_Right, SDLK_RIGHT}, {XK_space, SDLK_SPACE},
    {XK_q, SDLK_q},       {XK_r, SDLK_r},
};

// The game's keys the X server holds down count as held again. SDL, taking the focus
// back, restores only the modifiers, so a Right held all along would stop until the
// autorepeat and a held Space would fire again; SDL's key state is the game's one
// record of held keys, and a key marked held here is let go by its own release.
void hold_the_keys_held() {
    Display* x = display.load();
    if (x == nullptr) {
        return;
    }
    char down[32] = {};
    XQueryKeymap(x, down);
    auto* state = const_cast<Uint8*>(SDL_GetKeyboardState(nullptr));
    for (const GameKey& key : game_keys) {
        const KeyCode code = XKeysymToKeycode(x, key.x);
        if (code != 0 && (down[code / 8] & (1 << (code % 8))) != 0) {
            state[SDL_GetScancodeFromKey(key.sdl)] = 1;
        }
    }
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
    if (reset_due.exchange(false)) {
        SDL_ResetKeyboard();
    }
    if (returned.exchange(false)) {
        hold_the_keys_held();
    }
}

bool KeyboardFocus::away() {
    return keyboard_away.load();
}
