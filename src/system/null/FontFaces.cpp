// No faces of the system's own: the game cannot start without one, and says so.

#include "system/FontFaces.h"

std::string font_faces::bold_file(const std::string& /*family*/) {
    return {};
}

std::string font_faces::missing(const std::string& family) {
    return "the family \"" + family + "\": this system has no way to find a face";
}
