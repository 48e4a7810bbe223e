// In a browser there are no signals to watch and no other process to hang on: the
// page is stopped by closing it, and a start or an end that never finishes is the
// browser's own to report. The watchdog is there for the shared code and does
// nothing; the page has no standard error of its own to filter either.

#include "platform/system/Watchdog.h"

Watchdog::Watchdog(Options options)
    : step_bound_(options.step_bound), filtering_(options.only_our_lines) {
    // Kept as asked, with nothing in the page to apply them to.
    static_cast<void>(step_bound_);
    static_cast<void>(filtering_);
}

Watchdog::~Watchdog() = default;

void Watchdog::started() {}

void Watchdog::ending(int) {}

bool Watchdog::stop_requested() {
    return false;
}

void Watchdog::waiting_for(const char*) {}

void Watchdog::watch() {}

void Watchdog::arm_timer_instead() {}
