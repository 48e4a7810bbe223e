#include "platform/Fonts.h"

#include <string>
#include <utility>

#include "platform/system/Desktop.h"

Font open_font(std::string_view family, int size) {
    std::string path = desktop::bold_face_file(std::string(family));
    if (path.empty()) {
        throw FontError("no font for " + desktop::missing_face(std::string(family)));
    }
    return Font(family, std::move(path), size);
}
