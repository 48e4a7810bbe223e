#include "linux/x11/X11Watch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>

#include "linux/process/QuietStderr.h"

namespace {

// Written from inside Xlib's calls, on the game's thread; read by the event source.
// One window is watched at a time: watching another starts its story afresh.
std::atomic<unsigned long> watched_window{0};
std::atomic<Display*> watched_display{nullptr};
std::atomic<bool> window_gone{false};
std::atomic<int> failed_request{0};  // the X protocol request code, 0 for none
std::atomic<int> failure_code{0};    // the X error code of that failure
std::string display_name;            // set before the handlers can speak of it

// Errors that speak of the connection itself rather than of one resource: the server
// could not keep up with it, or its requests broke the protocol.
bool about_the_connection(unsigned char code) {
    return code == BadAlloc || code == BadLength || code == BadImplementation ||
           code == BadIDChoice;
}

int note_error(Display* display, XErrorEvent* error) {
    const unsigned long window = watched_window.load();
    // Another connection in the process (a library's own) has its own errors, and a
    // library on SDL's connection may meet harmless ones of its own (an atom or a
    // window of someone else's that is gone): only what concerns our window or our
    // connection as a whole is news.
    if (display != watched_display.load() || window == 0) {
        return 0;
    }
    const bool ours = error->resourceid == window;
    const bool gone = error->error_code == BadWindow || error->error_code == BadDrawable;
    if (ours && gone) {
        window_gone = true;
    } else if ((ours || about_the_connection(error->error_code)) && failed_request.load() == 0) {
        failure_code = error->error_code;
        failed_request = error->request_code;
    }
    return 0;
}

// Xlib calls this when a connection breaks, before its own exit without a word. The
// game ends here, with our line, rather than the ordinary way: the break is met
// inside one of SDL's calls, which goes on with the answers it never got (a
// modifier map, a keymap) and falls over on them. The game keeps nothing between
// runs, so ending here loses nothing.
int end_on_broken_connection(Display* display) {
    const char* name = DisplayString(display);
    std::string line = std::string("kryndal: lost the connection to the X display \"") +
                       (name != nullptr ? name : "") + "\"";
    if (display != watched_display.load()) {
        line += " while the game was starting";
    }
    line += "\n";
    [[maybe_unused]] const ssize_t written =
        write(QuietStderr::real_stderr(), line.data(), line.size());
    _exit(1);
}

}  // namespace

void X11Watch::install() {
    XSetErrorHandler(note_error);
    XSetIOErrorHandler(end_on_broken_connection);
}

void X11Watch::watch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    const char* name = DisplayString(info.info.x11.display);
    display_name = name != nullptr ? name : "";
    window_gone = false;
    failed_request = 0;
    failure_code = 0;
    watched_window = info.info.x11.window;
    watched_display = info.info.x11.display;
}

void X11Watch::forget(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
        info.info.x11.window == watched_window.load()) {
        watched_window = 0;
        window_gone = false;
        failed_request = 0;
        failure_code = 0;
    }
}

X11Watch::Fate X11Watch::fate() {
    if (failed_request != 0) {
        return Fate::Failed;
    }
    return window_gone ? Fate::WindowGone : Fate::Fine;
}

std::string X11Watch::what_happened() {
    switch (fate()) {
        case Fate::Failed:
            return "the X display \"" + display_name + "\" refused a request (error " +
                   std::to_string(failure_code.load()) + " for request " +
                   std::to_string(failed_request.load()) + ")";
        case Fate::WindowGone:
            return "the window was destroyed";
        case Fate::Fine:
            break;
    }
    return {};
}
