#include "platform/WindowVisibility.h"

#include <SDL.h>

#include "system/WindowWatch.h"

WindowVisibility::Look WindowVisibility::look() {
    if (hidden_as_sdl_knows()) {
        return Look{.hidden = true};
    }
    // A window manager hides a workspace by unmapping the frame our window lies in,
    // which SDL never hears of; the system keeps that from the display's events.
    const bool unviewable = !window_watch::viewable(window_).value_or(true);
    const Look look{.hidden = unviewable, .seen_again = unviewable_ && !unviewable};
    unviewable_ = unviewable;
    return look;
}

bool WindowVisibility::hidden_as_last_looked() const {
    return unviewable_ || hidden_as_sdl_knows();
}

bool WindowVisibility::hidden_as_sdl_knows() const {
    // Minimised or hidden, by the window's events or SDL's flags.
    return hidden_ ||
           (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}
