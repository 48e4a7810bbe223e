// Build tool of the browser build: draws the game's window icon at one size and
// writes its pixels as plain RGBA bytes, row by row, for the page's assembly
// (scripts/lib/site.js), which encodes them as the page's PNG icons. The picture is
// the one the game draws for its window, as tools/render_icon.cpp draws it for the
// desktop; the browser build has no libpng, node's zlib encodes instead.
//
// usage: kryndal_icon_pixels SIZE FILE.rgba

#include <charconv>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "objects/WindowIcon.h"

namespace {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool write_pixels(const Surface& icon, const char* path) {
    std::vector<unsigned char> rgba;
    rgba.reserve(std::size_t(icon.width()) * icon.height() * 4);
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const Color c = icon.pixel(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    const std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path, "wb"));
    if (!file || std::fwrite(rgba.data(), 1, rgba.size(), file.get()) != rgba.size()) {
        std::fprintf(stderr, "kryndal_icon_pixels: cannot write %s\n", path);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int size = 0;
    const std::string_view size_text = argc == 3 ? argv[1] : "";
    const auto parsed =
        std::from_chars(size_text.data(), size_text.data() + size_text.size(), size);
    if (argc != 3 || parsed.ec != std::errc{} ||
        parsed.ptr != size_text.data() + size_text.size() || size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: kryndal_icon_pixels SIZE FILE.rgba (SIZE from 16 to 1024)\n");
        return 2;
    }
    return write_pixels(make_window_icon(size), argv[2]) ? 0 : 1;
}
