// Kryndal: Marnek Edition. Makes the game and runs it; a platform that cannot
// give it a window or fonts is reported in one line, with status 1.

#include <cstdio>
#include <exception>

#include "core/Game.h"

int main() {
    try {
        Game game;
        game.run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kryndal: %s\n", error.what());
        return 1;
    }
    return 0;
}
