#include "platform/WindowFullscreen.h"

#include <SDL.h>

#include <cstdio>

#include "system/WindowManagerState.h"

bool WindowFullscreen::on() const {
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0) {
        return true;
    }
    // The window manager's own word, when it keeps the fullscreen state, whoever
    // asked for it; else a window that covers its display is taken to be fullscreen.
    return window_manager_state::fullscreen(window_).value_or(covers_its_display());
}

bool WindowFullscreen::covers_its_display() const {
    // Without a window manager that keeps the state, a window lying exactly over its
    // whole display is taken to be fullscreen.
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) != 0) {
        return false;
    }
    SDL_Rect window{};
    SDL_GetWindowPosition(window_, &window.x, &window.y);
    SDL_GetWindowSize(window_, &window.w, &window.h);
    return SDL_RectEquals(&window, &display) == SDL_TRUE;
}

void WindowFullscreen::toggle() {
    if (on()) {
        leave();
        return;
    }
    // The window manager knows the head the window is on, and keeps the size and the
    // maximised state to give back; SDL's own fullscreen is for desktops without one.
    if (window_manager_state::ask_fullscreen(window_, true)) {
        return;
    }
    SDL_GetWindowSize(window_, &windowed_width_, &windowed_height_);
    set_sdl_fullscreen(SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowFullscreen::leave() {
    if (!on()) {
        return;
    }
    const bool sdl_made_it = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!sdl_made_it && window_manager_state::ask_fullscreen(window_, false)) {
        return;  // the window manager gives back what the window had before
    }
    if (!sdl_made_it) {
        // Made fullscreen by a window manager that keeps no state SDL could take
        // back: SDL takes back only the fullscreen it knows of, so it is told of this
        // one first.
        set_sdl_fullscreen(SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    set_sdl_fullscreen(0);
    // Some window managers keep the fullscreen size on a window that left it.
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (width != windowed_width_ || height != windowed_height_) {
        SDL_SetWindowSize(window_, windowed_width_, windowed_height_);
    }
}

void WindowFullscreen::set_sdl_fullscreen(std::uint32_t flags) {
    if (SDL_SetWindowFullscreen(window_, flags) != 0 && !told_of_failure_) {
        // The window stays as it was; the game plays on in it.
        std::fprintf(stderr, "kryndal: the window could not %s fullscreen: %s\n",
                     flags != 0 ? "go" : "leave", SDL_GetError());
        told_of_failure_ = true;
    }
}
