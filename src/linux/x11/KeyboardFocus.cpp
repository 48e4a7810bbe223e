#include "system/KeyboardFocus.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <atomic>
#include <bitset>
#include <cstdint>
#include <vector>

#include "linux/x11/X11Visibility.h"

namespace {

// Set from the event filter while SDL reads the X server's events, on the game's
// thread; read by the event source. `reset_due`: the keyboard was lost since the
// last read; `returned`: the keyboard came back since, and the keys the X server
// holds down are held again; `keyboard_away`: the keyboard is another client's now.
std::atomic<bool> reset_due{false};
std::atomic<bool> returned{false};
std::atomic<bool> keyboard_away{false};
std::atomic<Display*> display{nullptr};

// The X server's key codes of the keys reported held again and not yet released;
// read and written on the game's thread only (the filter runs as SDL reads the X
// server's events there).
std::bitset<256> held_again;

// SDL's key code for an X server's key: the name of its first symbol, which SDL
// names alike (SDLK_UNKNOWN for one it does not know).
SDL_Keycode sdl_key_of(Display* x, unsigned int code) {
    const KeySym symbol = XkbKeycodeToKeysym(x, static_cast<KeyCode>(code), 0, 0);
    const char* name = symbol != NoSymbol ? XKeysymToString(symbol) : nullptr;
    return name != nullptr ? SDL_GetKeyFromName(name) : SDLK_UNKNOWN;
}

// A key held again was released: SDL, which never knew it held, drops the release,
// so it goes into SDL's queue as a key-up in its place among the others.
void release_held_again(const XKeyEvent& key) {
    if (key.keycode >= held_again.size() || !held_again.test(key.keycode)) {
        return;
    }
    held_again.reset(key.keycode);
    const SDL_Keycode sym = sdl_key_of(key.display, key.keycode);
    if (sym == SDLK_UNKNOWN) {
        return;
    }
    SDL_Event up{};
    up.type = SDL_KEYUP;
    up.key.state = SDL_RELEASED;
    up.key.keysym.sym = sym;
    up.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    SDL_PushEvent(&up);
}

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
        } else if (x.type == KeyRelease) {
            release_held_again(x.xkey);
        }
    }
    return 0;  // the game uses none of the raw events: they never fill the queue
}

// The keys the X server holds down, as SDL's key codes. SDL, taking the focus back,
// holds again only the modifiers, so a Right held all along would stop until the
// autorepeat and a held Space would fire again.
std::vector<std::int32_t> keys_held_down() {
    std::vector<std::int32_t> keys;
    Display* x = display.load();
    if (x == nullptr) {
        return keys;
    }
    char down[32] = {};
    XQueryKeymap(x, down);
    for (unsigned int code = 0; code < held_again.size(); ++code) {
        if ((down[code / 8] & (1 << (code % 8))) == 0) {
            continue;
        }
        const SDL_Keycode sym = sdl_key_of(x, code);
        if (sym != SDLK_UNKNOWN) {
            keys.push_back(sym);
            held_again.set(code);
        }
    }
    return keys;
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

KeyboardFocus::Change KeyboardFocus::changes() {
    KeyboardFocus::Change change;
    if (reset_due.exchange(false)) {
        change.lost = true;
        held_again.reset();
        // SDL forgets the keys it holds too, through its own call, or a key let go
        // during a grab would come back as an autorepeat, and press nothing. The
        // key-ups it sends for them are dropped: the event source has let go of
        // every key already, and would otherwise let go at the next frame of a key
        // held again below.
        SDL_ResetKeyboard();
        SDL_FlushEvent(SDL_KEYUP);
    }
    if (returned.exchange(false)) {
        change.held_again = keys_held_down();
    }
    return change;
}

bool KeyboardFocus::away() {
    return keyboard_away.load();
}
