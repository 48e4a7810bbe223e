#include "platform/EventSource.h"

#include <SDL.h>

#include "platform/Window.h"
#include "platform/system/KeyboardFocus.h"
#include "platform/system/Watchdog.h"
#include "platform/system/WindowWatch.h"

namespace {

Key key_of(SDL_Keycode code) {
    switch (code) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_q:
            return Key::Q;
        case SDLK_r:
            return Key::R;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        default:
            return Key::Other;
    }
}

}  // namespace

FrameInput EventSource::poll() {
    FrameInput input;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_KEYDOWN && WindowKeys::is_own(event.key)) {
            if (window_ != nullptr) {
                window_->keys().handle(event.key);
            }
        } else if (event.type == SDL_QUIT) {
            input.events.push_back(InputEvent::quit());
        } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
            input.events.push_back(InputEvent::press(key_of(event.key.keysym.sym)));
        } else if (event.type == SDL_WINDOWEVENT) {
            note_focus(event);
        } else if (const std::optional<Key> pressed = gamepads_.handle(event)) {
            // While another client has the keyboard a pad presses nothing, as a key.
            if (!keyboard_away()) {
                input.events.push_back(InputEvent::press(*pressed));
            }
        }
    }
    // SIGTERM and SIGINT close the game as its close button does.
    if (Watchdog::stop_requested()) {
        input.events.push_back(InputEvent::quit());
    }
    // A window destroyed from outside is closed, as if by its close button; a broken
    // display ends the game with its reason.
    if (window_watch::gone()) {
        input.events.push_back(InputEvent::quit());
    }
    KeyboardFocus::release_keys_if_lost();
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    // A pad's holds are let go with the keyboard's, and count again when it is back.
    const HeldKeys pads = keyboard_away() ? HeldKeys{} : gamepads_.held();
    input.held.left = keys[SDL_SCANCODE_LEFT] != 0 || pads.left;
    input.held.right = keys[SDL_SCANCODE_RIGHT] != 0 || pads.right;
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
    return focus_lost_ || KeyboardFocus::away();
}
