#pragma once
// A picture as sprites hold it: a share of an image that nobody may draw on through
// it. Every sprite of a kind holds the one picture of its kind, so drawing on it
// through any of them would change all of them at once and leave stale pixels on
// the screen; the handle gives out only a const image, which no drawing call takes.
// The image lives until the last handle goes.

#include <cstdint>
#include <memory>
#include <utility>

#include "base/Color.h"
#include "base/Rect.h"
#include "gfx/Surface.h"

class Picture {
public:
    Picture() = default;  // no picture: an empty image, drawing nothing
    // A read-only share of an image someone else may go on drawing on (the shielded
    // cannon's own picture): never taken as unchanged from frame to frame.
    explicit Picture(std::shared_ptr<const Surface> image) : image_(std::move(image)) {}

    // Keeps the smallest rectangle holding everything visible (see
    // Surface::seal_content_bounds) and hands the image out as a picture, final.
    static Picture seal(Surface image);

    const Surface& image() const { return image_ ? *image_ : empty(); }
    operator const Surface&() const { return image(); }  // drawn where an image is
    // Whether this is a handle on that very image.
    bool shows(const Surface& image) const { return &this->image() == &image; }

    // The image's own readers, so that a sprite's picture reads like an image.
    int width() const { return image().width(); }
    int height() const { return image().height(); }
    Color pixel(int x, int y) const { return image().pixel(x, y); }
    Rect content_bounds() const { return image().content_bounds(); }
    std::uint64_t sealed_id() const { return image().sealed_id(); }
    bool has_alpha() const { return image().has_alpha(); }
    const SDL_Surface* sdl() const { return image().sdl(); }
    explicit operator bool() const { return static_cast<bool>(image()); }

private:
    static const Surface& empty();

    std::shared_ptr<const Surface> image_;
};
