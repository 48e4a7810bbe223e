#pragma once
// Makes every way the game ends end within a second, whatever it waits for, a start
// that never finishes end in one line of ours, and a library's own words stay off
// the player's standard error.
//
// The game's steps to its first frame each wait on another process: the X server
// or compositor, the window manager that maps the window, the sound server, the
// session bus. So do its last steps: closing the audio output waits for the sound
// server, closing the display for the X server. Any of them can stop answering. So
// the stop handlers here only set a flag the event source turns into a close
// request, and the watching thread ends the process with the game's status if the
// game has not ended by itself a moment after a stop signal, or after its loop
// ended (Q, the window's close). Each step of the start has its own bound: one
// still unfinished after it ends the game with one line naming the step, status 1.
//
// When no thread can be had (too few processes or too little memory), a timer does
// the same: the handlers still turn SIGTERM and SIGINT into the game's own end.
//
// A signal that was ignored when the game started (a shell's background job has
// SIGINT ignored) stays ignored. SIGHUP, SIGQUIT, SIGUSR1 and the rest keep their
// default action.

#include <chrono>
#include <memory>

class Watchdog {
public:
    // How long one step of the start may wait on another process before it counts
    // as never finishing, and how long the game has to end by itself after a stop
    // signal or the end of its loop.
    static constexpr std::chrono::milliseconds STEP_BOUND{10000};
    static constexpr std::chrono::milliseconds STOP_GRACE{500};

    struct Options {
        std::chrono::milliseconds step_bound = STEP_BOUND;
        // Descriptor 2 on a pipe for the program's life, of which only our own
        // lines ("kryndal: ...") reach the real standard error: libraries (libpulse
        // from any of SDL's threads) and the processes they start (a sound server
        // libpulse starts on its own) print there whenever they like.
        bool only_our_lines = false;
    };

    // Installs the handlers and starts the watching thread; one per process.
    Watchdog() : Watchdog(Options{}) {}
    explicit Watchdog(Options options);
    // Puts the signals back to their default action and stops watching.
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // The start is over: the game is in its loop, and only signals are watched.
    void started();
    // The game's loop is over: what it closes from here on has STOP_GRACE, after
    // which the process ends with `status`.
    void ending(int status);

    // Whether SIGTERM or SIGINT has come; the event source reads it every frame.
    static bool stop_requested();
    // Names what the start waits for from here on, for the line of a start that
    // never finishes ("the window manager to show the window"), and gives that step
    // a bound of its own. Takes a literal.
    static void waiting_for(const char* what);

private:
    // What the system's watch keeps (its thread, its bound, what it filters), as the
    // system's own file defines it.
    struct Watch;
    std::unique_ptr<Watch> watch_;
};
