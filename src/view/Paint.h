#pragma once
// One drawing call of a frame on the screen, recorded so the next frame can tell
// whether it draws the same thing again: a picture at a place, or a filled,
// outlined or elliptic shape. Two equal paints change the same pixels the same way.

#include <cstdint>

#include "base/Color.h"
#include "base/Rect.h"
#include "gfx/Picture.h"
#include "gfx/Surface.h"

struct Paint {
    enum class Kind : std::uint8_t { Picture, Fill, Outline, Ellipse };

    static Paint picture_at(const Picture& picture, int x, int y);
    static Paint shape(Kind kind, const Rect& rect, Color color, int width = 0, int radius = 0);

    // Draws it again on the screen, within the screen's clip.
    void draw(Surface& screen) const;
    // The same pixels, changed the same way. A picture that may still be drawn on is
    // never the same as anything, not even as itself a frame later.
    bool same_as(const Paint& other) const;

    Kind kind = Kind::Fill;
    Rect bounds;  // every pixel it can change
    // A shape's rectangle; a picture's top-left corner (its size goes with its
    // number, so it is not read from the picture at all).
    Rect rect;
    Color color;     // a shape's colour
    int width = 0;   // an outline's width
    int radius = 0;  // a shape's rounded corners
    // A picture's pixels, drawn only in the frame that recorded it. The paint holds
    // a share of them, so they last as long as it does, whatever becomes of the
    // sprite or the kept text that showed them.
    Picture picture;
    std::uint64_t picture_id = 0;
};
