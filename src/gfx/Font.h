#pragma once
// A font face of a family, opened with SDL2_ttf from the file the system chose for
// it (platform/Fonts.h finds the file); when the face cannot be opened, FontError
// names the family.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/Color.h"
#include "gfx/Surface.h"

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Font {
public:
    // Needs SDL_ttf initialised (Platform does it).
    Font(std::string_view family, std::string path, int size);
    ~Font();
    Font(Font&&) noexcept;
    Font& operator=(Font&&) noexcept;

    // Anti-aliased text on a transparent background. Empty text gives an empty surface.
    Surface render(std::string_view text, Color color) const;

    const std::string& family() const { return family_; }
    const std::string& path() const { return path_; }  // the face file the system chose
    int size() const { return size_; }

private:
    std::string family_;
    std::string path_;
    int size_;
    // SDL_ttf's open face, kept behind our own type: the library's name for it is
    // its own business and has changed between releases.
    struct Face;
    std::unique_ptr<Face> face_;
};
