// Standard error is where the player sees the line (a terminal, a log).

#include "system/Failure.h"

void failure::show(const std::string& /*line*/) {}
