#pragma once
// The game's faces on Windows, as files in the system's fonts folder.

#include <string>

// The file of a family's bold face in the fonts folder ("Courier New" is
// courbd.ttf, "Arial" arialbd.ttf); where that family is missing, the first of the
// other bold faces every Windows has that is there. Returns "" when none is.
std::string find_bold_face(const std::string& family);
// What is missing when find_bold_face found nothing: the family's bold face by its
// file ("Courier New" bold: C:\Windows\Fonts\courbd.ttf is missing, ...), with the
// others that were tried.
std::string missing_bold_face(const std::string& family);
