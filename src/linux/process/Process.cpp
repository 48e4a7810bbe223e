#include "system/Process.h"

#include "linux/process/DescriptorLimit.h"
#include "linux/process/StandardStreams.h"

namespace process {

void make_safe() {
    // Before anything opens a connection: a closed standard descriptor would be
    // handed to the X connection, and our messages would be written into it.
    make_standard_streams_safe();
    // The watchdog's thread and pipe need descriptors of their own.
    ensure_enough_descriptors();
}

}  // namespace process
