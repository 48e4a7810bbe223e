#include "platform/EventSource.h"

#include <SDL.h>

#include "platform/Window.h"
#include "system/KeyboardFocus.h"
#include "system/Watchdog.h"
#include "system/WindowWatch.h"

namespace {

// The key as the keyboard's layout names it.
PhysicalKey key_of(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<PhysicalKey>(index_of(PhysicalKey::A) + (code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<PhysicalKey>(index_of(PhysicalKey::Digit0) + (code - SDLK_0));
    }
    switch (code) {
        case SDLK_SPACE:
            return PhysicalKey::Space;
        case SDLK_RETURN:
            return PhysicalKey::Enter;
        case SDLK_ESCAPE:
            return PhysicalKey::Escape;
        case SDLK_BACKSPACE:
            return PhysicalKey::Backspace;
        case SDLK_TAB:
            return PhysicalKey::Tab;
        case SDLK_UP:
            return PhysicalKey::Up;
        case SDLK_DOWN:
            return PhysicalKey::Down;
        case SDLK_LEFT:
            return PhysicalKey::Left;
        case SDLK_RIGHT:
            return PhysicalKey::Right;
        default:
            return PhysicalKey::Other;
    }
}

template <std::size_t N>
void hold(std::bitset<N>& keys, SDL_Scancode code, bool down) {
    if (code > SDL_SCANCODE_UNKNOWN && static_cast<std::size_t>(code) < N) {
        keys.set(static_cast<std::size_t>(code), down);
    }
}

template <std::size_t N>
bool held(const std::bitset<N>& keys, SDL_Scancode code) {
    return code > SDL_SCANCODE_UNKNOWN && static_cast<std::size_t>(code) < N &&
           keys.test(static_cast<std::size_t>(code));
}

// The keys held by their names in the layout of now.
template <std::size_t N>
KeySet named(const std::bitset<N>& keys) {
    KeySet held;
    for (std::size_t code = 0; code < N; ++code) {
        if (keys.test(code)) {
            const PhysicalKey key = key_of(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(code)));
            if (key != PhysicalKey::Other) {
                held.set(index_of(key));
            }
        }
    }
    return held;
}

static_assert(SDL_NUM_SCANCODES <= 512);

}  // namespace

DeviceInput EventSource::poll() {
    DeviceInput input;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_KEYDOWN && WindowKeys::is_own(event.key)) {
            if (window_ != nullptr) {
                window_->keys().handle(event.key);
            }
        } else if (event.type == SDL_QUIT) {
            input.events.push_back(DeviceEvent::quit());
        } else if (event.type == SDL_KEYDOWN) {
            // An autorepeat's key-down holds the key, and presses nothing. So does one
            // for a key already held here, which SDL may not know held: one held down
            // on the keyboard's return, whose next autorepeat SDL takes for a press.
            const bool pressed =
                event.key.repeat == 0 && !held(keys_down_, event.key.keysym.scancode);
            hold(keys_down_, event.key.keysym.scancode, true);
            if (pressed) {
                input.events.push_back(DeviceEvent::key_down(key_of(event.key.keysym.sym)));
            }
        } else if (event.type == SDL_KEYUP) {
            hold(keys_down_, event.key.keysym.scancode, false);
        } else if (event.type == SDL_WINDOWEVENT) {
            note_focus(event);
        } else if (const std::optional<PadButton> pressed = gamepads_.handle(event)) {
            // While another client has the keyboard a pad presses nothing, as a key.
            if (!keyboard_away()) {
                input.events.push_back(DeviceEvent::pad_down(*pressed));
            }
        }
    }
    // SIGTERM and SIGINT close the game as its close button does.
    if (Watchdog::stop_requested()) {
        input.events.push_back(DeviceEvent::quit());
    }
    // A window destroyed from outside is closed, as if by its close button; a broken
    // display ends the game with its reason.
    if (window_watch::gone()) {
        input.events.push_back(DeviceEvent::quit());
    }
    // Every key is let go when the keyboard was lost since the last frame, and those
    // held down on it count again when it is back.
    const KeyboardFocus::Change change = KeyboardFocus::changes();
    if (change.lost) {
        keys_down_.reset();
    }
    for (const std::int32_t key : change.held_again) {
        hold(keys_down_, SDL_GetScancodeFromKey(key), true);
    }
    input.keys_held = named(keys_down_);
    // A pad's holds are let go with the keyboard's, and count again when it is back.
    if (!keyboard_away()) {
        input.pad_held = gamepads_.held();
    }
    return input;
}

void EventSource::note_focus(const SDL_Event& event) {
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // The keys released while another window has the focus are never seen here.
        focus_lost_ = true;
        keys_down_.reset();
    } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        focus_lost_ = false;
    }
}

bool EventSource::keyboard_away() const {
    return focus_lost_ || KeyboardFocus::away();
}
