// The game's faces on a Linux desktop, found through fontconfig.

#include "system/FontFaces.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace font_faces {

// Where the family is not installed, fontconfig answers with the closest face it has.
std::string bold_file(const std::string& family) {
    if (FcInit() == FcFalse) {
        return {};
    }
    std::unique_ptr<FcPattern, void (*)(FcPattern*)> pattern(FcPatternCreate(), FcPatternDestroy);
    if (!pattern) {
        return {};
    }
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_BOLD);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, void (*)(FcPattern*)> match(
        FcFontMatch(nullptr, pattern.get(), &result), FcPatternDestroy);
    if (!match) {
        return {};
    }
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
        return {};
    }
    return reinterpret_cast<const char*>(file);
}

std::string missing(const std::string& family) {
    return "the family \"" + family + "\": fontconfig has no face for it";
}

}  // namespace font_faces
