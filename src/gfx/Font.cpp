#include "gfx/Font.h"

#include <SDL_ttf.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <utility>

#include "gfx/DrawingWatch.h"

struct Font::Face {
    explicit Face(TTF_Font* opened) : font(opened) {}
    ~Face() { TTF_CloseFont(font); }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    TTF_Font* font;
};

Font::Font(std::string_view family, std::string path, int size)
    : family_(family), path_(std::move(path)), size_(size) {
    TTF_Font* opened = TTF_OpenFont(path_.c_str(), size);
    if (opened == nullptr) {
        throw FontError("no font for the family \"" + family_ + "\": cannot open " + path_ + ": " +
                        TTF_GetError());
    }
    face_ = std::make_unique<Face>(opened);
    // The system chose a bold face where the family has one; a fallback that only
    // comes upright is emboldened by SDL_ttf instead.
    const char* style = TTF_FontFaceStyleName(face_->font);
    if (style == nullptr || std::string_view(style).find("Bold") == std::string_view::npos) {
        TTF_SetFontStyle(face_->font, TTF_STYLE_BOLD);
    }
}

Font::~Font() = default;
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;

Surface Font::render(std::string_view text, Color color) const {
    DrawingWatch::note(nullptr);
    if (text.empty()) {
        return Surface();
    }
    const SDL_Color fg{color.r, color.g, color.b, color.a};
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(face_->font, std::string(text).c_str(), fg);
    if (drawn == nullptr) {
        // The text is missing from the screen; the game plays on. One line is enough
        // however often it happens.
        static std::atomic<bool> told{false};
        if (!told.exchange(true)) {
            std::fprintf(stderr, "kryndal: a text could not be drawn: %s\n", TTF_GetError());
        }
    }
    return Surface::adopt(drawn);
}
