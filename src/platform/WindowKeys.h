#pragma once
// The keys that are the window's and never the game's: F11 and Alt+Enter toggle
// fullscreen, Escape leaves it. Whoever reads the keyboard (EventSource) hands them
// here and keeps them from the game; a held key toggles once.

struct SDL_KeyboardEvent;
class WindowFullscreen;

class WindowKeys {
public:
    explicit WindowKeys(WindowFullscreen& fullscreen) : fullscreen_(&fullscreen) {}

    // Whether the key is one of the window's, pressed, held or let go.
    static bool is_own(const SDL_KeyboardEvent& key);
    void handle(const SDL_KeyboardEvent& key);

private:
    WindowFullscreen* fullscreen_;
};
