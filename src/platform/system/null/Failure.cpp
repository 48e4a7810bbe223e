// Standard error is where the player sees the line (a terminal, a log).

#include "platform/system/Failure.h"

namespace failure {

void show(const std::string& /*line*/) {}

}  // namespace failure
