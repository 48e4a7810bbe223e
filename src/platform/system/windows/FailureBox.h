#pragma once
// The message box a failure to start is also shown in: a window program's standard
// error goes nowhere, so the player reads the game's line there.

#include <string>

void show_failure_box(const std::string& line);
