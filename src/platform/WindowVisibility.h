#pragma once
// Whether anybody can see the window: not while it is minimised, hidden, or inside a
// window that is not shown (a workspace nobody looks at). Asks the display nothing:
// the window's events, SDL's flags and the system's watch of the window tell it.

#include <atomic>

struct SDL_Window;

class WindowVisibility {
public:
    explicit WindowVisibility(SDL_Window* window) : window_(window) {}

    // From the window's events, as SDL queues them: shown, restored or maximised;
    // minimised or hidden. Safe from any thread (SDL's event watch).
    void shown_by_event() { hidden_ = false; }
    void hidden_by_event() { hidden_ = true; }

    struct Look {
        bool hidden = false;
        // Seen again after the system last said nobody could see it.
        bool seen_again = false;
    };
    // Looks again, once a frame before it is composed.
    Look look();
    // The last look's answer, without looking again.
    bool hidden_as_last_looked() const;

private:
    bool hidden_as_sdl_knows() const;

    SDL_Window* window_;
    std::atomic<bool> hidden_{false};
    bool unviewable_ = false;  // the system said so at the last look
};
