#pragma once
// Keeps a library's own words off standard error while it starts, and hands them to
// us instead.
//
// Some libraries print to descriptor 2 themselves when they fail or merely worry:
// xcb writes the X server's refusal reason, Xlib a missing extension, libwayland
// and libpulse their complaints about the runtime directory, PipeWire its missing
// configuration. The game promises one line of its own, so descriptor 2 points at
// a pipe for exactly those steps; what arrived there may go into our line.

#include <string>

class QuietStderr {
public:
    // Points descriptor 2 at a pipe until destroyed; when that cannot be done, the
    // words simply go where they always went.
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

    // What was written meanwhile, on one line (the first 4 KiB at most).
    std::string words();

    // Where a message of ours must go while a library's words are kept off: a
    // duplicate of the real standard error as it was at the first call, kept open
    // for the program's whole life, so that another thread may write its line there
    // at any moment, whatever descriptor 2 is then. First called before descriptor 2
    // is moved (each QuietStderr and the watchdog call it first); safe from any
    // thread after that.
    static int real_stderr();

private:
    int saved_ = -1;      // what descriptor 2 was, while ours is the pipe
    int read_end_ = -1;   // the pipe's end we read the words from
    std::string caught_;  // read so far
};
