// Kryndal: Marnek Edition. Makes the game and runs it; a platform that cannot
// give it a window or fonts is reported in one line, with status 1.

#include <cstdio>
#include <exception>
#include <string>

#include "core/Game.h"
#include "system/Failure.h"
#include "system/Process.h"
#include "system/Watchdog.h"

int main() {
    try {
        // Before anything opens a connection: safe standard descriptors, and enough
        // of them for the watchdog and the display.
        process::make_safe();
        // Before anything can block on another process: a stop signal or a start
        // that hangs must still end the game, and only our lines reach stderr.
        Watchdog watchdog(Watchdog::Options{.only_our_lines = true});
        Game game;
        watchdog.started();
        int status = 0;
        try {
            game.run();
        } catch (const std::exception& error) {
            // Said before the game closes, which may hang on a frozen display.
            std::fprintf(stderr, "kryndal: %s\n", error.what());
            status = 1;
        }
        // Closing the sound and the display waits on their servers; the watchdog
        // ends the process with this status if they keep it waiting.
        watchdog.ending(status);
        return status;
    } catch (const std::exception& error) {
        const std::string line = std::string("kryndal: ") + error.what();
        std::fprintf(stderr, "%s\n", line.c_str());
        failure::show(line);
        return 1;
    }
}
