// Build tool for the Windows build: draws the game's window icon at the sizes
// Windows shows an executable at and writes them as one .ico file, each size a
// 32-bit image with its alpha (Windows draws every size from its own image, so each
// is drawn at its size and stays sharp). The picture is the one the game draws for
// its window; only the encoding is new.
//
// usage: kryndal_render_windows_icon FILE.ico

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "objects/WindowIcon.h"

namespace {

constexpr std::array<int, 5> SIZES{16, 24, 32, 48, 256};

void put16(std::vector<unsigned char>& out, std::uint32_t value) {
    out.push_back(static_cast<unsigned char>(value & 0xff));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xff));
}

void put32(std::vector<unsigned char>& out, std::uint32_t value) {
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

// One image of the file: a bitmap header, the pixels bottom row first in BGRA, and
// the one-bit mask (all shown; the alpha says the rest), its rows padded to 32 bits.
std::vector<unsigned char> bitmap(const Surface& icon) {
    const auto size = static_cast<std::uint32_t>(icon.width());
    std::vector<unsigned char> out;
    put32(out, 40);        // the header's size
    put32(out, size);      // width
    put32(out, size * 2);  // height of the pixels and the mask together
    put16(out, 1);         // planes
    put16(out, 32);        // bits per pixel
    for (int i = 0; i < 6; ++i) {
        put32(out, 0);  // no compression, sizes and palette left to the reader
    }
    for (int y = icon.height() - 1; y >= 0; --y) {
        for (int x = 0; x < icon.width(); ++x) {
            const Color c = icon.pixel(x, y);
            out.insert(out.end(), {c.b, c.g, c.r, c.a});
        }
    }
    const std::size_t mask_row = ((size + 31) / 32) * 4;
    out.insert(out.end(), mask_row * size, 0);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kryndal_render_windows_icon FILE.ico\n");
        return 2;
    }
    std::vector<std::vector<unsigned char>> images;
    for (const int size : SIZES) {
        images.push_back(bitmap(make_window_icon(size)));
    }
    std::vector<unsigned char> file;
    put16(file, 0);  // reserved
    put16(file, 1);  // an icon
    put16(file, static_cast<std::uint32_t>(images.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int size = SIZES[i];
        file.push_back(static_cast<unsigned char>(size >= 256 ? 0 : size));  // 0 is 256
        file.push_back(static_cast<unsigned char>(size >= 256 ? 0 : size));
        file.push_back(0);  // no palette
        file.push_back(0);  // reserved
        put16(file, 1);     // planes
        put16(file, 32);    // bits per pixel
        put32(file, static_cast<std::uint32_t>(images[i].size()));
        put32(file, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const auto& image : images) {
        file.insert(file.end(), image.begin(), image.end());
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr || std::fwrite(file.data(), 1, file.size(), out) != file.size() ||
        std::fclose(out) != 0) {
        std::fprintf(stderr, "kryndal_render_windows_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
