#include "linux/bus/BusProbe.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Where a bus listens, as its address names it.
struct BusSocket {
    std::string name;
    bool abstract = false;  // a name in Linux's abstract socket namespace, not a path
};

// An address libdbus fails on at once (connecting to a file that is no socket).
constexpr char NO_BUS[] = "unix:path=/dev/null";

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// A value of a D-Bus address, whose bytes may be escaped as %xx.
std::string unescape(const std::string& value) {
    std::string plain;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '%' && i + 2 < value.size() &&
            std::isxdigit(static_cast<unsigned char>(value[i + 1])) != 0 &&
            std::isxdigit(static_cast<unsigned char>(value[i + 2])) != 0) {
            plain += static_cast<char>(std::strtol(value.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            plain += value[i];
        }
    }
    return plain;
}

// The socket of an address's first entry ("unix:path=/run/user/1000/bus,guid=...");
// nothing for any other kind of address, which is left to libdbus.
std::optional<BusSocket> unix_socket_of(const std::string& address) {
    const std::string entry = address.substr(0, address.find(';'));
    constexpr std::string_view UNIX = "unix:";
    if (entry.compare(0, UNIX.size(), UNIX) != 0) {
        return std::nullopt;
    }
    std::size_t at = UNIX.size();
    while (at < entry.size()) {
        const std::size_t end = std::min(entry.find(',', at), entry.size());
        const std::string pair = entry.substr(at, end - at);
        const std::size_t equals = pair.find('=');
        if (equals != std::string::npos) {
            const std::string key = pair.substr(0, equals);
            const std::string value = unescape(pair.substr(equals + 1));
            if (key == "path") {
                return BusSocket{value, false};
            }
            if (key == "abstract") {
                return BusSocket{value, true};
            }
        }
        at = end + 1;
    }
    return std::nullopt;
}

// Whether the bus at `where` says anything within BUS_ANSWER_MS of the start of our
// handshake. A bus nobody listens on counts as answering: libdbus finds that out
// at once by itself.
bool answers(const BusSocket& where) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = where.abstract ? 1 : 0;
    if (where.name.size() + offset >= sizeof address.sun_path) {
        return true;
    }
    std::memcpy(address.sun_path + offset, where.name.data(), where.name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                               where.name.size() + (where.abstract ? 0 : 1));
    const int socket_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket_fd == -1) {
        return true;
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(BUS_ANSWER_MS);
    const auto wait_for = [&](short events) {
        while (true) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                return false;
            }
            pollfd wait{socket_fd, events, 0};
            const int ready = poll(&wait, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            return ready > 0;
        }
    };
    bool answered = true;
    if (connect(socket_fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 &&
        errno != EINPROGRESS && errno != EAGAIN) {
        close(socket_fd);
        return true;  // nobody there: libdbus fails as fast
    }
    if (!wait_for(POLLOUT)) {
        answered = false;  // a backlog that never takes us in
    } else {
        // The handshake's first words: a nul byte, then the mechanism that needs
        // nothing but our user id. Any answer at all (even a refusal) will do.
        const std::string uid = std::to_string(getuid());
        std::string hello(1, '\0');
        hello += "AUTH EXTERNAL ";
        for (const char c : uid) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
            hello += hex;
        }
        hello += "\r\n";
        if (send(socket_fd, hello.data(), hello.size(), MSG_NOSIGNAL) ==
            static_cast<ssize_t>(hello.size())) {
            answered = wait_for(POLLIN);
        }
    }
    close(socket_fd);
    return answered;
}

bool is_socket(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// The bus whose address is in `variable` (or at `fallback` when it is unset), left
// out when it does not answer.
void leave_out_if_mute(const char* variable, const std::string& fallback, const char* what) {
    std::string address = env(variable);
    if (address.empty()) {
        if (fallback.empty()) {
            return;
        }
        address = fallback;
    }
    const std::optional<BusSocket> where = unix_socket_of(address);
    if (!where || answers(*where)) {
        return;
    }
    setenv(variable, NO_BUS, 1);
    std::fprintf(stderr, "kryndal: the %s at %s did not answer within %d s; playing without it\n",
                 what, address.c_str(), BUS_ANSWER_MS / 1000);
}

}  // namespace

void leave_out_mute_buses() {
    // libdbus's own default for an unset session address: the user's bus socket in
    // the runtime directory, where there is one.
    const std::string runtime = env("XDG_RUNTIME_DIR");
    const std::string user_bus = runtime.empty() ? std::string() : runtime + "/bus";
    leave_out_if_mute("DBUS_SESSION_BUS_ADDRESS",
                      is_socket(user_bus) ? "unix:path=" + user_bus : std::string(), "session bus");
    leave_out_if_mute("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/var/run/dbus/system_bus_socket",
                      "system bus");
}
