#include "XServerView.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdexcept>

struct XServerView::Connection {
    Display* display = nullptr;
};

XServerView::XServerView() : connection_(std::make_unique<Connection>()) {
    connection_->display = XOpenDisplay(nullptr);
    if (connection_->display == nullptr) {
        throw std::runtime_error("cannot open the X display");
    }
}

XServerView::~XServerView() {
    XCloseDisplay(connection_->display);
}

unsigned long XServerView::x_window_of(SDL_Window* window) {
    SDL_SysWMinfo info;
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
    std::unique_ptr<XImage, decltype(destroy)> image(
        XGetImage(connection_->display, window, 0, 0, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap),
        destroy);
    if (!image) {
        return false;
    }
    const bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xff0000 &&
                        image->green_mask == 0xff00 && image->blue_mask == 0xff;
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line);
        for (int x = 0; x < width; ++x) {
            const unsigned long value = direct ? row[x] : XGetPixel(image.get(), x, y);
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
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    XSetWindowAttributes attributes{};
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
