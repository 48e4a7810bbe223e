// No faces of the system's own: the game cannot start without one, and says so.

#include "platform/system/FontFaces.h"

namespace font_faces {

std::string bold_file(const std::string& /*family*/) {
    return {};
}

std::string missing(const std::string& family) {
    return "the family \"" + family + "\": this system has no way to find a face";
}

}  // namespace font_faces
