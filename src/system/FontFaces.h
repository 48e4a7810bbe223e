#pragma once
// The files of the game's font faces, as the system finds them.

#include <string>

namespace font_faces {

// The file of a family's bold face, or the closest face the system has; "" when it
// has none at all.
std::string bold_file(const std::string& family);
// What to say when bold_file found nothing for a family: the face missing and why,
// after "no font for " (the family "Arial": fontconfig has no face for it).
std::string missing(const std::string& family);

}  // namespace font_faces
