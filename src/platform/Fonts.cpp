#include "platform/Fonts.h"

#include <string>
#include <utility>

#include "system/FontFaces.h"

Font open_font(std::string_view family, int size) {
    std::string path = font_faces::bold_file(std::string(family));
    if (path.empty()) {
        throw FontError("no font for " + font_faces::missing(std::string(family)));
    }
    return Font(family, std::move(path), size);
}
