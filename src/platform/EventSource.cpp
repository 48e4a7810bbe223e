#include "platform/EventSource.h"

#include <SDL.h>

#include "platform/Window.h"
#include "platform/system/Desktop.h"
#include "platform/system/Watchdog.h"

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

// The keys SDL holds, by their names in the layout of now.
KeySet named(const Uint8* keys) {
    KeySet held;
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        if (keys[code] != 0) {
            const PhysicalKey key = key_of(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(code)));
            if (key != PhysicalKey::Other) {
                held.set(index_of(key));
            }
        }
    }
    return held;
}

}  // namespace

DeviceInput EventSource::poll() {
    DeviceInput input;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_KEYDOWN && Window::is_own_key(event.key)) {
            if (window_ != nullptr) {
                window_->handle_own_key(event.key);
            }
        } else if (event.type == SDL_QUIT) {
            input.events.push_back(DeviceEvent::quit());
        } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
            input.events.push_back(DeviceEvent::key_down(key_of(event.key.keysym.sym)));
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
    if (desktop::window_gone()) {
        input.events.push_back(DeviceEvent::quit());
    }
    desktop::release_keys_if_keyboard_lost();
    input.keys_held = named(SDL_GetKeyboardState(nullptr));
    // A pad's holds are let go with the keyboard's, and count again when it is back.
    if (!keyboard_away()) {
        input.pad_held = gamepads_.held();
    }
    return input;
}

void EventSource::note_focus(const SDL_Event& event) {
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        focus_lost_ = true;
    } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        focus_lost_ = false;
    }
}

bool EventSource::keyboard_away() const {
    return focus_lost_ || desktop::keyboard_away();
}
