/*
 * Inspects and manipulates a window through a separate X connection, opened in the constructor and
 * closed in the destructor. An SDL window is first turned into its X id, which the other methods
 * take. Reads of pixels, geometry and properties wait for the server's reply, while changes are
 * sent and then synced. Where a window manager handles a change, the sync only shows that the
 * server has passed the request on, so a caller has to poll for the result.
 */
#include "XServerView.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdexcept>

// Defined ahead of the destructor because unique_ptr needs the complete type to delete it. The
// display is a plain pointer, so the destructor has to close it.
struct XServerView::Connection {
    Display* display = nullptr;
};

XServerView::XServerView() : connection_(std::make_unique<Connection>()) {
    connection_->display = XOpenDisplay(nullptr);
    if (connection_->display == nullptr) {
        // The destructor does not run after this throw, but connection_ still frees the struct and
        // there is no display to close.
        throw std::runtime_error("cannot open the X display");
    }
}

XServerView::~XServerView() {
    XCloseDisplay(connection_->display);
}

unsigned long XServerView::x_window_of(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads the version to learn which layout of the struct the caller was built with, so it
    // is set before the query.
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return 0;
    }
    return info.info.x11.window;
}

bool XServerView::read(unsigned long window, int width, int height,
                       std::vector<std::uint32_t>& pixels) {
    // XDestroyImage is a macro over the image's own function.
    auto destroy = [](XImage* image) { XDestroyImage(image); };
    // XGetImage needs a viewable window and a rectangle that lies inside it and on the screen.
    std::unique_ptr<XImage, decltype(destroy)> image(
        XGetImage(connection_->display, window, 0, 0, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap),
        destroy);
    if (!image) {
        return false;
    }
    // With these masks a 32-bit pixel already has the wanted layout and is read straight from
    // memory; other formats take the slower XGetPixel.
    const bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xff0000 &&
                        image->green_mask == 0xff00 && image->blue_mask == 0xff;
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Rows are stepped in bytes, as bytes_per_line may include padding beyond the width.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line);
        for (int x = 0; x < width; ++x) {
            const unsigned long value = direct ? row[x] : XGetPixel(image.get(), x, y);
            // The top byte may hold alpha or padding: 0xff123456 is stored as 0x123456.
            pixels[static_cast<std::size_t>(y * width + x)] =
                static_cast<std::uint32_t>(value & 0xffffff);
        }
    }
    return true;
}

unsigned long XServerView::cover(unsigned long window) {
    Display* display = connection_->display;
    int x = 0;
    int y = 0;
    ::Window child = 0;
    // The lid is a child of the root, so it needs root coordinates: a window at (50, 40) gets a
    // lid from (150, 140) to (750, 540).
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    XSetWindowAttributes attributes{};
    // Override-redirect keeps a window manager from framing, moving or holding back the lid.
    attributes.override_redirect = True;
    attributes.background_pixel = 0xff00ff;
    const ::Window lid = XCreateWindow(display, DefaultRootWindow(display), x + 100, y + 100, 600,
                                       400, 0, CopyFromParent, InputOutput, CopyFromParent,
                                       CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display, lid);
    XSync(display, False);
    return lid;
}

void XServerView::uncover(unsigned long lid) {
    XDestroyWindow(connection_->display, lid);
    XSync(connection_->display, False);
}

std::pair<int, int> XServerView::size(unsigned long window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(connection_->display, window, &attributes) == 0) {
        return {0, 0};
    }
    return {attributes.width, attributes.height};
}

std::pair<int, int> XServerView::position(unsigned long window) {
    Display* display = connection_->display;
    int x = 0;
    int y = 0;
    ::Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y};
}

std::pair<int, int> XServerView::screen_size() {
    Display* display = connection_->display;
    return {DisplayWidth(display, DefaultScreen(display)),
            DisplayHeight(display, DefaultScreen(display))};
}

bool XServerView::viewable(unsigned long window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(connection_->display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

namespace {

// The first 32-bit item of a window property, or -1 when it has none.
long first_item(Display* display, ::Window window, const char* property) {
    const Atom name = XInternAtom(display, property, False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Neither IconicState nor above 0, so both callers take a missing property as a no.
    long value = -1;
    if (XGetWindowProperty(display, window, name, 0, 1, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && format == 32 && count > 0) {
        // Xlib hands over format 32 items as C longs, even where a long has 64 bits.
        value = reinterpret_cast<const long*>(data)[0];
    }
    // Data can be allocated even when the format or count was rejected above, so it is freed on
    // either path.
    if (data != nullptr) {
        XFree(data);
    }
    return value;
}

// A client message to the root window about a window, as EWMH asks pagers to send.
void send_to_root(Display* display, ::Window window, const char* type, long l0, long l1, long l2) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = l0;
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = 0;
    // A window manager selects these two masks on the root, which is how the message reaches it.
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display, False);
}

}  // namespace

bool XServerView::iconic(unsigned long window) {
    return first_item(connection_->display, window, "WM_STATE") == IconicState;
}

bool XServerView::window_manager_runs() {
    Display* display = connection_->display;
    return first_item(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK") > 0;
}

void XServerView::resize(unsigned long window, int width, int height) {
    XResizeWindow(connection_->display, window, static_cast<unsigned>(width),
                  static_cast<unsigned>(height));
    XSync(connection_->display, False);
}

void XServerView::set_fullscreen(unsigned long window, bool on) {
    Display* display = connection_->display;
    // 1 adds the state, 0 removes it; source 2 is a pager or tool, as wmctrl says.
    send_to_root(display, window, "_NET_WM_STATE", on ? 1 : 0,
                 static_cast<long>(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False)), 2);
}

void XServerView::minimise(unsigned long window) {
    Display* display = connection_->display;
    XIconifyWindow(display, window, DefaultScreen(display));
    XSync(display, False);
}

// Mapping is the ICCCM way out of the iconic state; the message then asks for activation, with
// source 2 again for a pager.
void XServerView::restore(unsigned long window) {
    Display* display = connection_->display;
    XMapRaised(display, window);
    send_to_root(display, window, "_NET_ACTIVE_WINDOW", 2, CurrentTime, 0);
}

// Unmapping takes effect without a window manager's consent, whereas the map request in show can
// be redirected to one.
void XServerView::hide(unsigned long window) {
    XUnmapWindow(connection_->display, window);
    XSync(connection_->display, False);
}

void XServerView::show(unsigned long window) {
    XMapRaised(connection_->display, window);
    XSync(connection_->display, False);
}
