#include "linux/display/DisplayProbe.h"

#include <poll.h>
#include <sys/stat.h>
#include <wayland-client.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "linux/libraries/LibWaylandClient.h"
#include "linux/libraries/LibX11.h"
#include "linux/libraries/LibXcb.h"
#include "linux/process/QuietStderr.h"

namespace {

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

bool is_socket(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// The names in SDL_VIDEODRIVER as SDL reads them: a comma-separated list, any case.
std::vector<std::string> requested_drivers() {
    std::vector<std::string> names;
    std::string name;
    for (const char c : env("SDL_VIDEODRIVER") + ",") {
        if (c != ',') {
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!name.empty()) {
            names.push_back(std::exchange(name, {}));
        }
    }
    return names;
}

// --- Wayland ------------------------------------------------------------------------

// What one roundtrip to a compositor found out.
struct WaylandAnswer {
    bool done = false;        // the compositor answered our sync
    bool compositor = false;  // it offers wl_compositor, so windows can be made
};

void on_global(void* data, wl_registry* /*registry*/, uint32_t /*name*/, const char* interface,
               uint32_t /*version*/) {
    if (std::strcmp(interface, "wl_compositor") == 0) {
        static_cast<WaylandAnswer*>(data)->compositor = true;
    }
}
void on_global_remove(void* /*data*/, wl_registry* /*registry*/, uint32_t /*name*/) {}
constexpr wl_registry_listener REGISTRY_LISTENER{on_global, on_global_remove};

void on_done(void* data, wl_callback* /*callback*/, uint32_t /*serial*/) {
    static_cast<WaylandAnswer*>(data)->done = true;
}
constexpr wl_callback_listener SYNC_LISTENER{on_done};

// One roundtrip, waiting at most WAYLAND_ANSWER_MS: the registry's globals, then
// the answer to a sync. Returns why it failed, or nothing.
std::optional<std::string> roundtrip(wl_display* display, const std::string& where) {
    WaylandAnswer answer;
    wl_registry* registry = LibWaylandClient::get_registry(display);
    wl_registry_add_listener(registry, &REGISTRY_LISTENER, &answer);
    wl_callback* sync = LibWaylandClient::sync(display);
    wl_callback_add_listener(sync, &SYNC_LISTENER, &answer);
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(DisplayProbe::WAYLAND_ANSWER_MS);
    std::optional<std::string> problem;
    while (!answer.done && !problem) {
        if (wl_display_prepare_read(display) != 0) {
            if (wl_display_dispatch_pending(display) < 0) {
                problem = "the Wayland socket " + where + " broke the connection";
            }
            continue;
        }
        if (wl_display_flush(display) < 0 && errno != EAGAIN) {
            wl_display_cancel_read(display);
            problem = "the Wayland socket " + where + " closed the connection";
            break;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait{wl_display_get_fd(display), POLLIN, 0};
        const int ready = left.count() > 0 ? poll(&wait, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR) {
            wl_display_cancel_read(display);
            continue;
        }
        if (ready <= 0) {
            wl_display_cancel_read(display);
            problem = "the Wayland socket " + where + " did not answer within " +
                      std::to_string(DisplayProbe::WAYLAND_ANSWER_MS / 1000) + " s";
            break;
        }
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) {
            problem = "the Wayland socket " + where + " closed the connection";
        }
    }
    if (!problem && !answer.compositor) {
        problem = "the Wayland socket " + where + " is not a compositor (it offers no windows)";
    }
    wl_callback_destroy(sync);
    wl_registry_destroy(registry);
    return problem;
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
    if (!LibWaylandClient::available()) {
        return std::string("a Wayland compositor is at ") + path + ", but " +
               LibWaylandClient::SONAME + " (the Wayland client library) is not installed";
    }
    // libwayland prints its own complaints (a runtime directory it dislikes, a
    // protocol error) on standard error.
    QuietStderr quiet;
    wl_display* display = wl_display_connect(path.c_str());
    if (display == nullptr) {
        return "the Wayland socket " + path + " refused the connection";
    }
    std::optional<std::string> problem = roundtrip(display, path);
    wl_display_disconnect(display);
    return problem;
}

}  // namespace

// --- X11 ----------------------------------------------------------------------------

std::string DisplayProbe::explain_refusal(const std::string& caught, const std::string& otherwise) {
    if (caught.empty()) {
        return otherwise;
    }
    const auto says = [&caught](std::string_view words) {
        return caught.find(words) != std::string::npos;
    };
    std::string kind = "it refused";
    if (says("Maximum number of clients") || says("maximum number of clients")) {
        kind = "no free client slot";
    } else if (says("uthoriz") || says("MIT-MAGIC-COOKIE") || says("ccess")) {
        kind = "access refused";
    }
    return otherwise + " (" + kind + ": \"" + caught + "\")";
}

// Connects to the X server once, through xcb, which reports failures as codes and
// the server's refusal reason on standard error (caught here); returns why it
// failed, or nothing. A connection that worked is kept.
std::optional<std::string> DisplayProbe::x11_problem(const std::string& display) {
    const std::string where = "DISPLAY=\"" + display + "\"";
    // SDL's X11 driver needs both, and so do the game's watches on its window.
    for (const char* missing : {LibXcb::available() ? nullptr : LibXcb::SONAME,
                                LibX11::available() ? nullptr : LibX11::SONAME}) {
        if (missing != nullptr) {
            return std::string("X11 (") + where + ") needs " + missing + ", which is not installed";
        }
    }
    errno = 0;
    int screen_number = 0;
    QuietStderr quiet;
    Connection connection(xcb_connect(display.c_str(), &screen_number), xcb_disconnect);
    const int error = errno;
    switch (xcb_connection_has_error(connection.get())) {
        case 0:
            break;
        case XCB_CONN_CLOSED_PARSE_ERR:
            return "DISPLAY=\"" + display + "\" is not a display name";
        case XCB_CONN_CLOSED_INVALID_SCREEN:
            return "the X server at " + where + " has no such screen";
        case XCB_CONN_ERROR:
            // A server that answered and refused says why, and xcb prints its words.
            // errno then tells nothing: it is left from whatever failed last on the
            // way, such as a missing XAUTHORITY file (ENOENT).
            if (!quiet.words().empty()) {
                return explain_refusal(quiet.words(),
                                       "the X server at " + where + " refused the connection");
            }
            if (error == ECONNREFUSED || error == ENOENT) {
                return "no X server answers at " + where;
            }
            if (error == EMFILE || error == ENFILE) {
                return "too few file descriptors left to connect to " + where;
            }
            // The socket was there and the server answered, but not with a welcome:
            // mostly a missing or wrong XAUTHORITY cookie, or no client slot left.
            return explain_refusal(quiet.words(),
                                   "the X server at " + where + " refused the connection");
        default:
            return "the connection to " + where + " failed";
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
    for (int i = 0; i < screen_number && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    deep_colour_ = screens.rem > 0 && screens.data->root_depth > 24;
    connection_ = std::move(connection);
    return std::nullopt;
}

// --- Choosing -----------------------------------------------------------------------

DisplayProbe::DisplayProbe() {
    problem_ = find_problem();  // after every member it fills is made
}

std::optional<std::string> DisplayProbe::find_problem() {
    const std::string x_display = env("DISPLAY");
    const bool wayland_named = !env("WAYLAND_DISPLAY").empty() || !env("WAYLAND_SOCKET").empty();
    const std::vector<std::string> requested = requested_drivers();
    const bool chosen = !requested.empty();
    // SDL tries X11 first, then Wayland: the game can start if either answers.
    const std::vector<std::string> drivers =
        chosen ? requested : std::vector<std::string>{"x11", "wayland"};
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < drivers.size(); ++i) {
        const std::string& name = drivers[i];
        std::optional<std::string> problem;
        if (name == "x11") {
            if (x_display.empty()) {
                if (!chosen) {
                    continue;
                }
                problem = "DISPLAY is not set";
            } else {
                problem = x11_problem(x_display);
            }
        } else if (name == "wayland") {
            problem = wayland_problem();
        } else {
            // A driver of SDL's own to judge, and those after it; not the ones that
            // failed here.
            for (std::size_t rest = i; rest < drivers.size(); ++rest) {
                driver_ += (rest == i ? "" : ",") + drivers[rest];
            }
            return std::nullopt;
        }
        if (!problem) {
            driver_ = name;
            return std::nullopt;
        }
        problems.push_back(*problem);
    }
    if (chosen) {
        std::string all;
        for (const std::string& problem : problems) {
            all += (all.empty() ? "" : ", and ") + problem;
        }
        return all;
    }
    if (x_display.empty()) {
        return wayland_named ? problems.back()
                             : std::string("no display found (set DISPLAY or WAYLAND_DISPLAY)");
    }
    return wayland_named ? problems.front() + ", and " + problems.back() : problems.front();
}
