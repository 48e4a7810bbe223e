// Build tool: draws the game's window icon at one size and writes it as a PNG, for
// the desktop's icon theme. The picture is the one the game draws for its window;
// only the encoding is new, and libpng does it.
//
// usage: kryndal_render_icon SIZE FILE.png

#include <png.h>

#include <cstdio>

#include "IconTool.h"

namespace {

bool write_png(const Surface& icon, const char* path) {
    const std::vector<unsigned char> rgba = icon_tool::rgba_rows(icon);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(icon.width());
    image.height = png_uint_32(icon.height());
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path, 0, rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "kryndal_render_icon: cannot write %s: %s\n", path, image.message);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const auto size = icon_tool::size_argument(argc, argv, "kryndal_render_icon SIZE FILE.png");
    if (!size)
        return 2;
    return write_png(make_window_icon(*size), argv[2]) ? 0 : 1;
}
