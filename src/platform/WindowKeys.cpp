#include "platform/WindowKeys.h"

#include <SDL.h>

#include "platform/WindowFullscreen.h"

bool WindowKeys::is_own(const SDL_KeyboardEvent& key) {
    const SDL_Keycode code = key.keysym.sym;
    const bool enter = code == SDLK_RETURN || code == SDLK_KP_ENTER;
    return code == SDLK_F11 || code == SDLK_ESCAPE || (enter && (key.keysym.mod & KMOD_ALT) != 0);
}

void WindowKeys::handle(const SDL_KeyboardEvent& key) {
    if (key.type != SDL_KEYDOWN || key.repeat != 0 || !is_own(key)) {
        return;  // a held key toggles once
    }
    if (key.keysym.sym == SDLK_ESCAPE) {
        fullscreen_->leave();
    } else {
        fullscreen_->toggle();
    }
}
