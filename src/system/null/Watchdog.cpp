// In a browser there are no signals to watch and no other process to hang on: the
// page is stopped by closing it, and a start or an end that never finishes is the
// browser's own to report; nor has it a standard error of its own to filter. So the
// null watchdog watches nothing.

#include "system/Watchdog.h"

struct Watchdog::Watch {};

Watchdog::Watchdog(Options) {}

Watchdog::~Watchdog() = default;

void Watchdog::started() {}

void Watchdog::ending(int) {}

bool Watchdog::stop_requested() {
    return false;
}

void Watchdog::waiting_for(const char*) {}
