// A Unix socket that takes connections and never says a word: a sound server, a
// compositor or a session bus that hangs. With "close" it hangs up on each
// connection at once instead, as a stale or foreign socket does.
//
// Usage: kryndal_mute_socket PATH [close]   (runs until killed; PATH exists once it listens)

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::string(argv[2]) != "close")) {
        std::fprintf(stderr, "usage: kryndal_mute_socket PATH [close]\n");
        return 2;
    }
    const bool hang_up = argc == 3;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::strlen(argv[1]) >= sizeof address.sun_path) {
        std::fprintf(stderr, "kryndal_mute_socket: the path is too long\n");
        return 2;
    }
    std::strcpy(address.sun_path, argv[1]);
    const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    unlink(argv[1]);
    if (listening < 0 ||
        bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listening, 16) != 0) {
        std::perror("kryndal_mute_socket");
        return 1;
    }
    std::vector<int> held;  // kept open, never read, never written
    while (true) {
        const int connection = accept(listening, nullptr, nullptr);
        if (connection < 0) {
            continue;
        }
        if (hang_up) {
            close(connection);
        } else {
            held.push_back(connection);
        }
    }
}
