// The other X clients of a hostile desktop, each one mode:
//   grab-keyboard SECONDS   takes the keyboard for a while (a hotkey daemon, a screenshot
//                           tool, a screen locker); prints "grabbed" once it has it.
//                           With "-" for SECONDS it lets go when its standard input
//                           ends, so a test can hold the grab exactly as long as it needs
//   never-map               a window manager that takes every map request and never
//                           maps the window; prints "managing" once it is the manager
//   flood-pointer WINDOW N  moves the pointer across the window N times, as fast as
//                           the server takes it; prints "flooded" when done
//   fill-slots FREE         connects until the server refuses, then hangs up FREE of
//                           the connections and holds the rest; prints "holding"
//
// Usage: kryndal_hostile_x_client MODE ARGUMENTS   (DISPLAY names the server)

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using DisplayHandle = std::unique_ptr<Display, int (*)(Display*)>;

void say(const char* word) {
    std::printf("%s\n", word);
    std::fflush(stdout);
}

// SECONDS < 0: until standard input ends.
int grab_keyboard(Display* display, double seconds) {
    const int grabbed = XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync,
                                      GrabModeAsync, CurrentTime);
    if (grabbed != GrabSuccess) {
        std::fprintf(stderr, "kryndal_hostile_x_client: the keyboard could not be grabbed (%d)\n",
                     grabbed);
        return 1;
    }
    XSync(display, False);
    say("grabbed");
    if (seconds < 0) {
        while (std::getchar() != EOF) {
        }
    } else {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
    XUngrabKeyboard(display, CurrentTime);
    XSync(display, False);
    return 0;
}

bool refused = false;
int note_refusal(Display* /*display*/, XErrorEvent* /*error*/) {
    refused = true;
    return 0;
}

int never_map(Display* display) {
    XSetErrorHandler(note_refusal);
    XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask);
    XSync(display, False);
    if (refused) {
        std::fprintf(stderr, "kryndal_hostile_x_client: another window manager runs\n");
        return 1;
    }
    say("managing");
    XEvent event;
    while (true) {
        XNextEvent(display, &event);  // map requests are taken and left unanswered
    }
}

int flood_pointer(Display* display, Window window, long count) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        return 1;
    }
    for (long i = 0; i < count; ++i) {
        XWarpPointer(display, None, window, 0, 0, 0, 0, 10 + static_cast<int>(i % 500),
                     10 + static_cast<int>((i / 500) % 300));
        if (i % 1000 == 999) {
            XFlush(display);
        }
    }
    XSync(display, False);
    say("flooded");
    return 0;
}

int fill_slots(DisplayHandle first, int free) {
    std::vector<DisplayHandle> held;
    held.push_back(std::move(first));
    for (int i = 0; i < 4096; ++i) {
        DisplayHandle next(XOpenDisplay(nullptr), XCloseDisplay);
        if (!next) {
            break;  // the server's refusal went to our standard error
        }
        held.push_back(std::move(next));
    }
    for (int i = 0; i < free && !held.empty(); ++i) {
        held.pop_back();
    }
    XSync(held.front().get(), False);
    say("holding");
    while (true) {
        std::this_thread::sleep_for(std::chrono::seconds(60));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    DisplayHandle display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display) {
        std::fprintf(stderr, "kryndal_hostile_x_client: cannot open the display\n");
        return 1;
    }
    if (mode == "grab-keyboard" && argc == 3) {
        const std::string seconds = argv[2];
        return grab_keyboard(display.get(), seconds == "-" ? -1.0 : std::atof(argv[2]));
    }
    if (mode == "never-map" && argc == 2) {
        return never_map(display.get());
    }
    if (mode == "flood-pointer" && argc == 4) {
        return flood_pointer(display.get(), static_cast<Window>(std::strtoul(argv[2], nullptr, 0)),
                             std::atol(argv[3]));
    }
    if (mode == "fill-slots" && argc == 3) {
        return fill_slots(std::move(display), std::atoi(argv[2]));
    }
    std::fprintf(stderr,
                 "usage: kryndal_hostile_x_client grab-keyboard SECONDS | never-map | "
                 "flood-pointer WINDOW COUNT | fill-slots FREE\n");
    return 2;
}
