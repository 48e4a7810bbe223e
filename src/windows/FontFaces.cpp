// The game's faces on Windows, as files in the system's fonts folder.

#include "system/FontFaces.h"

#include <windows.h>

#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

namespace {

// The bold faces of the families the game asks for, and the order the others are
// tried in when one is missing.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> BOLD_FACES{{
    {"Courier New", "courbd.ttf"},
    {"Arial", "arialbd.ttf"},
    {"Tahoma", "tahomabd.ttf"},
    {"Verdana", "verdanab.ttf"},
}};

std::filesystem::path fonts_folder() {
    std::array<wchar_t, MAX_PATH> windows{};
    const UINT length = GetWindowsDirectoryW(windows.data(), UINT(windows.size()));
    if (length == 0 || length >= windows.size()) {
        return std::filesystem::path(L"C:\\Windows\\Fonts");
    }
    return std::filesystem::path(std::wstring(windows.data(), length)) / L"Fonts";
}

// SDL opens files by UTF-8 names on Windows, whatever the system's code page.
std::string utf8(const std::filesystem::path& path) {
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

bool is_file(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

namespace font_faces {

// The file of a family's bold face in the fonts folder ("Courier New" is
// courbd.ttf, "Arial" arialbd.ttf); where that family is missing, the first of the
// other bold faces every Windows has that is there.
std::string bold_file(const std::string& family) {
    const std::filesystem::path folder = fonts_folder();
    for (const auto& [name, file] : BOLD_FACES) {
        if (name == family && is_file(folder / file)) {
            return utf8(folder / file);
        }
    }
    for (const auto& [name, file] : BOLD_FACES) {
        if (is_file(folder / file)) {
            return utf8(folder / file);
        }
    }
    return "";
}

// The family's bold face by its file ("Courier New" bold: C:\Windows\Fonts\courbd.ttf
// is missing, ...), with the others that were tried.
std::string missing(const std::string& family) {
    const std::filesystem::path folder = fonts_folder();
    std::string others;
    std::string_view own;
    for (const auto& [name, file] : BOLD_FACES) {
        if (name == family) {
            own = file;
        } else {
            others += (others.empty() ? "" : ", ") + std::string(file);
        }
    }
    // The family's upright face may well be there: what is missing is its bold one,
    // by the file Windows keeps it in.
    if (!own.empty()) {
        return "\"" + family + "\" bold: " + utf8(folder / own) +
               " is missing, and so are the other bold faces the game can use (" + others + ")";
    }
    return "the family \"" + family + "\": " + utf8(folder) +
           " holds none of the bold faces the game can use (" + others + ")";
}

}  // namespace font_faces
