// The two faces come packed in the page's data file.

#include "system/FontFaces.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

// Debian's Liberation Mono Bold and Liberation Sans Bold, metric-compatible with
// the "Courier New" and "Arial" the game asks for, packed under /fonts.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> PACKED_FACES{{
    {"Courier New", "/fonts/LiberationMono-Bold.ttf"},
    {"Arial", "/fonts/LiberationSans-Bold.ttf"},
}};

}  // namespace

namespace font_faces {

std::string bold_file(const std::string& family) {
    for (const auto& [name, file] : PACKED_FACES) {
        if (name == family) {
            return std::string(file);
        }
    }
    return {};
}

std::string missing(const std::string& family) {
    return "the family \"" + family + "\": no face for it is packed with the page";
}

}  // namespace font_faces
