#include "platform/Font.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <memory>

#include "platform/DrawingWatch.h"

namespace {

// Asks fontconfig for the bold face of a family; where the family is not installed
// it answers with the closest face it has. Returns "" when it has none at all.
std::string find_bold_face(const std::string& family) {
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

}  // namespace

Font::Font(std::string_view family, int size)
    : family_(family), path_(find_bold_face(family_)), size_(size), font_(nullptr, TTF_CloseFont) {
    if (!path_.empty()) {
        font_.reset(TTF_OpenFont(path_.c_str(), size));
    }
    if (!font_) {
        std::string reason = path_.empty() ? "fontconfig has no face for it"
                                           : "cannot open " + path_ + ": " + TTF_GetError();
        throw FontError("no font for the family \"" + family_ + "\": " + reason);
    }
    // fontconfig chose a bold face where the family has one; a fallback that only
    // comes upright is emboldened by SDL_ttf instead.
    const char* style = TTF_FontFaceStyleName(font_.get());
    if (style == nullptr || std::string_view(style).find("Bold") == std::string_view::npos) {
        TTF_SetFontStyle(font_.get(), TTF_STYLE_BOLD);
    }
}

Surface Font::render(std::string_view text, Color color) const {
    DrawingWatch::note(nullptr);
    if (text.empty()) {
        return Surface();
    }
    const SDL_Color fg{color.r, color.g, color.b, color.a};
    return Surface::adopt(TTF_RenderUTF8_Blended(font_.get(), std::string(text).c_str(), fg));
}
