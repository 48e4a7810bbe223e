// The null system: what a system that has nothing of its own to add does for each
// seam header, and the start of a new system's folder. A system's own Foo.cpp takes
// the place of Foo.cpp here (cmake/Layers.cmake). Each function is defined by its
// qualified name, so one the header no longer declares as it is fails to compile
// (every build compiles these files, as kryndal_system_null). Here, a process needs
// nothing done before it starts.

#include "system/Process.h"

void process::make_safe() {}
