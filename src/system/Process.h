#pragma once
// The process made safe to start, whatever started it. Only main.cpp includes it.

namespace process {

// First of all, before anything opens a file, a connection or a thread: the standard
// descriptors point somewhere safe, a write to a closed pipe is no death, and there
// are descriptors enough for what the game opens. Throws PlatformError.
void make_safe();

}  // namespace process
