/*
 * Resolves the family to a font file and throws before SDL_ttf is involved, so Font is never given
 * an empty path here.
 */
#include "platform/Fonts.h"

#include <string>
#include <utility>

#include "platform/system/Desktop.h"

Font open_font(std::string_view family, int size) {
    std::string path = desktop::bold_face_file(std::string(family));
    if (path.empty()) {
        throw FontError("no font for the family \"" + std::string(family) +
                        "\": " + desktop::missing_face_reason());
    }
    return Font(family, std::move(path), size);
}
