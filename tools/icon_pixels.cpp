// Build tool of the browser build: draws the game's window icon at one size and
// writes its pixels as plain RGBA bytes, row by row, for the page's assembly
// (scripts/lib/site.js), which encodes them as the page's PNG icons. The picture is
// the one the game draws for its window, as tools/render_icon.cpp draws it for the
// desktop; the browser build has no libpng, node's zlib encodes instead.
//
// usage: kryndal_icon_pixels SIZE FILE.rgba

#include <cstdio>
#include <memory>

#include "IconTool.h"

namespace {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool write_pixels(const Surface& icon, const char* path) {
    const std::vector<unsigned char> rgba = icon_tool::rgba_rows(icon);
    const std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path, "wb"));
    if (!file || std::fwrite(rgba.data(), 1, rgba.size(), file.get()) != rgba.size()) {
        std::fprintf(stderr, "kryndal_icon_pixels: cannot write %s\n", path);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const auto size = icon_tool::size_argument(argc, argv, "kryndal_icon_pixels SIZE FILE.rgba");
    if (!size)
        return 2;
    return write_pixels(make_window_icon(*size), argv[2]) ? 0 : 1;
}
