#pragma once
// The line that ends the game, shown where the player sees it.

#include <string>

namespace failure {

// After main has printed the line that ends the game with status 1 on standard
// error: shows it where the player sees it when standard error goes nowhere (a
// window program's on Windows); nothing more where a terminal shows it.
void show(const std::string& line);

}  // namespace failure
