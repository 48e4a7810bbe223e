#include "platform/DisplayProbe.h"

#include <sys/stat.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

namespace {

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// Connects to the X server once, through xcb, which reports failures as codes
// instead of printing them; returns why it failed, or nothing. A connection that
// worked is handed to `keep`.
std::optional<std::string> x11_problem(const std::string& display, DisplayProbe::Connection& keep) {
    const std::string where = "DISPLAY=\"" + display + "\"";
    errno = 0;
    DisplayProbe::Connection connection(xcb_connect(display.c_str(), nullptr), xcb_disconnect);
    const int error = errno;
    switch (xcb_connection_has_error(connection.get())) {
        case 0:
            keep = std::move(connection);
            return std::nullopt;
        case XCB_CONN_CLOSED_PARSE_ERR:
            return "DISPLAY=\"" + display + "\" is not a display name";
        case XCB_CONN_CLOSED_INVALID_SCREEN:
            return "the X server at " + where + " has no such screen";
        case XCB_CONN_ERROR:
            if (error == ECONNREFUSED || error == ENOENT) {
                return "no X server answers at " + where;
            }
            if (error == EMFILE || error == ENFILE) {
                return "too few file descriptors left to connect to " + where;
            }
            // The socket was there and the server answered, but not with a welcome:
            // mostly a missing or wrong XAUTHORITY cookie.
            return "the X server at " + where + " refused the connection";
        default:
            return "the connection to " + where + " failed";
    }
}

bool is_socket(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// Where the Wayland client library would connect, and why it cannot.
std::optional<std::string> wayland_problem() {
    if (!env("WAYLAND_SOCKET").empty()) {
        return std::nullopt;  // a compositor handed us a connection already
    }
    const std::string name = env("WAYLAND_DISPLAY").empty() ? "wayland-0" : env("WAYLAND_DISPLAY");
    std::string path = name;
    if (name.front() != '/') {
        const std::string runtime = env("XDG_RUNTIME_DIR");
        if (runtime.empty()) {
            return "WAYLAND_DISPLAY is \"" + name + "\" but XDG_RUNTIME_DIR is not set";
        }
        path = runtime + "/" + name;
    }
    if (!is_socket(path)) {
        return "no Wayland compositor at " + path;
    }
    return std::nullopt;
}

}  // namespace

DisplayProbe::DisplayProbe() : problem_(find_problem()) {}

std::optional<std::string> DisplayProbe::find_problem() {
    const std::string driver = env("SDL_VIDEODRIVER");
    const std::string x_display = env("DISPLAY");
    const bool wayland_named = !env("WAYLAND_DISPLAY").empty() || !env("WAYLAND_SOCKET").empty();
    if (driver == "x11") {
        return x_display.empty() ? std::optional<std::string>("DISPLAY is not set")
                                 : x11_problem(x_display, connection_);
    }
    if (driver == "wayland") {
        return wayland_problem();
    }
    if (!driver.empty()) {
        return std::nullopt;
    }

    // SDL tries X11 first, then Wayland: the game can start if either answers.
    const std::optional<std::string> x =
        x_display.empty() ? std::nullopt : x11_problem(x_display, connection_);
    if (!x_display.empty() && !x) {
        return std::nullopt;
    }
    const std::optional<std::string> wayland = wayland_problem();
    if (!wayland) {
        return std::nullopt;
    }
    if (x_display.empty() && !wayland_named) {
        return "no display found (set DISPLAY or WAYLAND_DISPLAY)";
    }
    if (x_display.empty()) {
        return wayland;
    }
    if (!wayland_named) {
        return x;
    }
    return *x + ", and " + *wayland;
}
