#pragma once
// What the icon tools share: reading the one size they are asked to draw, and the
// game's window icon at that size as plain RGBA bytes, row by row, which each tool
// then encodes its own way (a PNG for the desktop, raw bytes for the page).

#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "objects/WindowIcon.h"

namespace icon_tool {

// The SIZE of "TOOL SIZE FILE", from 16 to 1024; none (after printing the usage on
// standard error) when the arguments are anything else.
inline std::optional<int> size_argument(int argc, char** argv, const char* usage) {
    int size = 0;
    const std::string_view text = argc == 3 ? argv[1] : "";
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), size);
    if (argc != 3 || parsed.ec != std::errc{} || parsed.ptr != text.data() + text.size() ||
        size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: %s (SIZE from 16 to 1024)\n", usage);
        return std::nullopt;
    }
    return size;
}

inline std::vector<unsigned char> rgba_rows(const Surface& icon) {
    std::vector<unsigned char> rgba;
    rgba.reserve(std::size_t(icon.width()) * icon.height() * 4);
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const Color c = icon.pixel(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return rgba;
}

}  // namespace icon_tool
