#pragma once
// Makes SIGTERM and SIGINT end the game within a second, whatever it waits for, and
// a start that never finishes end in one line of ours.
//
// The game's steps to its first frame each wait on another process: the X server
// or compositor, the window manager that maps the window, the sound server, the
// session bus. Any of them can stop answering, and a signal that only queues a quit
// for the main loop is then lost. So the handlers here only set a flag the event
// source turns into a close request, and wake a thread that ends the process with
// status 0 if the game has not ended by itself a moment later. The same thread ends
// a start still unfinished after its bound with one line naming the step it hung in
// and status 1.
//
// A signal that was ignored when the game started (a shell's background job has
// SIGINT ignored) stays ignored. SIGHUP, SIGQUIT, SIGUSR1 and the rest keep their
// default action.

#include <chrono>
#include <thread>

class Watchdog {
public:
    // How long a start may take before it counts as never finishing, and how long
    // the game has to end by itself after a stop signal.
    static constexpr std::chrono::seconds START_BOUND{10};
    static constexpr std::chrono::milliseconds STOP_GRACE{500};

    // Installs the handlers and starts the watching thread; one per process.
    Watchdog();
    // Puts the signals back to their default action and stops watching.
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // The start is over: the game is in its loop, and only signals are watched.
    void started();

    // Whether SIGTERM or SIGINT has come; the event source reads it every frame.
    static bool stop_requested();
    // Names what the start waits for from here on, for the line of a start that
    // never finishes ("the window manager to show the window"). Takes a literal.
    static void waiting_for(const char* what);

private:
    void watch();

    std::thread thread_;
};
