// The null system: what a system that has nothing of its own to add does for each
// seam header, and the start of a new system's folder. A system's own Foo.cpp takes
// the place of Foo.cpp here (cmake/Layers.cmake). Here, a process needs nothing
// done before it starts.

#include "platform/system/Process.h"

namespace process {

void make_safe() {}

}  // namespace process
