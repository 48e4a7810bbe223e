// Build tool: draws the game's window icon at one size and writes it as a PNG, for
// the desktop's icon theme. The picture is the one the game draws for its window;
// only the encoding is new, and libpng does it.
//
// usage: kryndal_render_icon SIZE FILE.png

#include <png.h>

#include <charconv>
#include <cstdio>
#include <string_view>
#include <vector>

#include "objects/WindowIcon.h"

namespace {

bool write_png(const Surface& icon, const char* path) {
    std::vector<unsigned char> rgba;
    rgba.reserve(std::size_t(icon.width()) * icon.height() * 4);
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const Color c = icon.pixel(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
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
    int size = 0;
    const std::string_view size_text = argc == 3 ? argv[1] : "";
    const auto parsed =
        std::from_chars(size_text.data(), size_text.data() + size_text.size(), size);
    if (argc != 3 || parsed.ec != std::errc{} ||
        parsed.ptr != size_text.data() + size_text.size() || size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: kryndal_render_icon SIZE FILE.png (SIZE from 16 to 1024)\n");
        return 2;
    }
    return write_png(make_window_icon(size), argv[2]) ? 0 : 1;
}
