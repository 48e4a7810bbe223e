// Kryndal: Marnek Edition. Makes the game and runs it; a platform that cannot
// give it a window or fonts is reported in one line, with status 1.

#include <cstdio>
#include <exception>

#include "core/Game.h"
#include "platform/DescriptorLimit.h"
#include "platform/StandardStreams.h"
#include "platform/Watchdog.h"

int main() {
    // Before anything opens a connection: a closed standard descriptor would be
    // handed to the X connection, and our messages would be written into it.
    make_standard_streams_safe();
    try {
        // The watchdog's thread and pipe need descriptors of their own.
        ensure_enough_descriptors();
        // Before anything can block on another process: a stop signal or a start
        // that hangs must still end the game.
        Watchdog watchdog;
        Game game;
        watchdog.started();
        game.run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kryndal: %s\n", error.what());
        return 1;
    }
    return 0;
}
