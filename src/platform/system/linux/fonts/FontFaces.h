#pragma once
// The game's faces on a Linux desktop, found through fontconfig.

#include <string>

// Asks fontconfig for the bold face of a family; where the family is not installed
// it answers with the closest face it has. Returns "" when it has none at all.
std::string find_bold_face(const std::string& family);
