#pragma once
// Rendered text kept for reuse. Rendering a string is by far the dearest drawing
// of a frame, and almost every text on screen is the same from frame to frame, so
// each (font, colour, text) is rendered once and drawn from here after that.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/Color.h"
#include "gfx/Font.h"
#include "gfx/Picture.h"

class TextCache {
public:
    // Enough for every text of every screen plus the changing HUD numbers; past
    // it the cache starts again empty rather than growing without bound. A text
    // already handed to the frame's canvas is held there until the frame is shown.
    static constexpr std::size_t CAPACITY = 256;

    // A share of the kept picture: the caller's stays good when the cache starts
    // afresh on a later call.
    Picture render(const Font& font, std::string_view text, Color color);
    std::size_t size() const { return entries_.size(); }

private:
    std::unordered_map<std::string, Picture> entries_;
    std::string key_;
};
