#pragma once
// Rendered text kept for reuse. Rendering a string is by far the dearest drawing
// of a frame, and almost every text on screen is the same from frame to frame, so
// each (font, colour, text) is rendered once and drawn from here after that.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/Color.h"
#include "platform/Font.h"
#include "platform/Surface.h"

class TextCache {
public:
    // Enough for every text of every screen plus the changing HUD numbers; past
    // it the cache starts again empty rather than growing without bound. What it
    // held lives on until the next fresh start, so a text rendered earlier in the
    // same frame is still there to be drawn when the frame is finished.
    static constexpr std::size_t CAPACITY = 256;

    const Surface& render(const Font& font, std::string_view text, Color color);
    std::size_t size() const { return entries_.size(); }

private:
    std::unordered_map<std::string, Surface> entries_;
    std::unordered_map<std::string, Surface> retired_;
    std::string key_;
};
