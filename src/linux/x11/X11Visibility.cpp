#include "linux/x11/X11Visibility.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

// Kept on the thread that reads SDL's events (the game's): the filter that calls see()
// runs inside SDL's reading of the X server's events.
SDL_Window* watched_sdl = nullptr;
Display* display = nullptr;
::Window watched = 0;
Atom wm_state = None;

// The windows the watched one lies in, its parent first, up to the root (not
// included), each with whether it is mapped.
struct Ancestor {
    ::Window window;
    bool mapped;
};
std::vector<Ancestor> ancestors;
bool own_mapped = true;
bool iconic = false;
// The window was unmapped: SDL may take the reparent that often follows out of the
// queue before anyone else sees it, so the ancestors are learnt again when the window
// comes back.
bool ancestry_stale = false;
// Events the X server made before the state was last read are in that state already.
unsigned long state_serial = 0;
std::atomic<bool> seen_now{true};

void settle() {
    seen_now = own_mapped && !iconic &&
               std::all_of(ancestors.begin(), ancestors.end(),
                           [](const Ancestor& ancestor) { return ancestor.mapped; });
}

bool mapped(::Window window) {
    XWindowAttributes attributes{};
    // A window gone is as good as unmapped; the X11 watch tells the game when it is ours.
    return XGetWindowAttributes(display, window, &attributes) != 0 &&
           attributes.map_state != IsUnmapped;
}

void read_iconic() {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    iconic = false;
    if (XGetWindowProperty(display, watched, wm_state, 0, 2, False, wm_state, &type, &format,
                           &count, &left, &data) == Success &&
        data != nullptr) {
        iconic = type == wm_state && format == 32 && count >= 1 &&
                 reinterpret_cast<const long*>(data)[0] == IconicState;
    }
    if (data != nullptr) {
        XFree(data);
    }
}

// Learns the windows the watched one lies in, asks for the unmaps of each, and reads
// the state of all of them afresh.
void learn() {
    // What changes from here on is seen in the events; what changed before is read.
    state_serial = NextRequest(display);
    std::vector<::Window> chain;
    ::Window current = watched;
    for (int depth = 0; depth < 32; ++depth) {
        ::Window root = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, current, &root, &parent, &children, &count) == 0) {
            break;
        }
        if (children != nullptr) {
            XFree(children);
        }
        if (parent == 0 || parent == root) {
            break;
        }
        chain.push_back(parent);
        current = parent;
    }
    for (const ::Window window : chain) {
        // Another client's window: the mask is our connection's own, beside theirs.
        XSelectInput(display, window, StructureNotifyMask);
    }
    // Read after the selection, so that no unmap falls between the two unseen.
    own_mapped = mapped(watched);
    ancestors.clear();
    for (const ::Window window : chain) {
        ancestors.push_back({window, mapped(window)});
    }
    read_iconic();
    ancestry_stale = false;
    settle();
}

Ancestor* ancestor(::Window window) {
    const auto found = std::find_if(ancestors.begin(), ancestors.end(),
                                    [window](const Ancestor& a) { return a.window == window; });
    return found != ancestors.end() ? &*found : nullptr;
}

}  // namespace

void X11Visibility::watch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    watched_sdl = window;
    display = info.info.x11.display;
    watched = info.info.x11.window;
    wm_state = XInternAtom(display, "WM_STATE", False);
    // SDL selected what it reads; the visibility changes are added to its mask.
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, watched, &attributes) != 0) {
        XSelectInput(display, watched, attributes.your_event_mask | VisibilityChangeMask);
    }
    learn();
}

void X11Visibility::forget(SDL_Window* window) {
    if (window != watched_sdl) {
        return;
    }
    watched_sdl = nullptr;
    watched = 0;
    display = nullptr;
    ancestors.clear();
    seen_now = true;
}

void X11Visibility::see(const XEvent& event) {
    if (watched == 0 || event.xany.display != display || event.xany.serial < state_serial) {
        return;
    }
    const ::Window window = event.xany.window;
    switch (event.type) {
        case UnmapNotify:
            if (event.xunmap.window == watched) {
                own_mapped = false;
                ancestry_stale = true;
            } else if (Ancestor* a = ancestor(event.xunmap.window);
                       a != nullptr && event.xunmap.event == a->window) {
                a->mapped = false;
            }
            break;
        case MapNotify:
            if (event.xmap.window == watched) {
                own_mapped = true;
            } else if (Ancestor* a = ancestor(event.xmap.window);
                       a != nullptr && event.xmap.event == a->window) {
                a->mapped = true;
            }
            break;
        case VisibilityNotify:
            // Sent only to a viewable window: it is mapped, whatever covers it. SDL may
            // have taken its map out of the queue.
            if (window == watched) {
                own_mapped = true;
            }
            break;
        case ReparentNotify:
            if (event.xreparent.window == watched || ancestor(event.xreparent.window) != nullptr) {
                ancestry_stale = true;
            }
            break;
        case DestroyNotify:
            if (ancestor(event.xdestroywindow.window) != nullptr) {
                ancestry_stale = true;
            }
            break;
        case PropertyNotify:
            if (window == watched && event.xproperty.atom == wm_state) {
                read_iconic();
            }
            break;
        default:
            return;
    }
    // A new place in the tree is learnt once the window is mapped again in it.
    if (ancestry_stale && own_mapped) {
        learn();
        return;
    }
    settle();
}

std::optional<bool> X11Visibility::seen(SDL_Window* window) {
    if (window == nullptr || window != watched_sdl) {
        return std::nullopt;
    }
    return seen_now.load();
}
