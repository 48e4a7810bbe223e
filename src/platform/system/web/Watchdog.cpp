// In a browser there are no signals to watch and no other process to hang on: the
// page is stopped by closing it, and a start that never finishes is the browser's
// own to report. The watchdog is there for the shared code and does nothing.

#include "platform/system/Watchdog.h"

Watchdog::Watchdog() = default;

Watchdog::~Watchdog() = default;

void Watchdog::started() {}

bool Watchdog::stop_requested() {
    return false;
}

void Watchdog::waiting_for(const char*) {}

void Watchdog::watch() {}
