// Kryndal: Marnek Edition. Makes the game and runs it; a platform that cannot
// give it a window or fonts is reported in one line, with status 1.

#include <cstdio>
#include <exception>

#include "core/Game.h"
#include "platform/system/Desktop.h"
#include "platform/system/Watchdog.h"

int main() {
    try {
        // Before anything opens a connection: safe standard descriptors, and enough
        // of them for the watchdog and the display.
        desktop::make_process_safe();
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
