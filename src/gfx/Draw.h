#pragma once
// The drawing primitives every picture of the game is made of. Each writes its colour,
// alpha included, straight into the target's pixels: no blending, no anti-aliasing.
// Blending happens only when an image is drawn onto the screen (Surface::blit).
// Every primitive is clipped to the target (and its SDL clip rectangle); empty or
// negative sizes, widths and circle radii below 1, and points that are not finite,
// draw nothing.
// Points are pixel indices: (x, y) is the centre of the pixel in column x, row y.

#include <span>

#include "base/Color.h"
#include "base/Rect.h"
#include "gfx/Surface.h"

namespace draw {

struct Point {
    double x = 0;
    double y = 0;
};

// Filled rectangle; with a radius its four corners are rounded off, each a quarter
// of the disc fill_circle draws. The radius is held to half the shorter side.
void fill_rect(Surface& target, const Rect& rect, Color color, int radius = 0);
// Rectangle outline `width` pixels wide inside rect, corners rounded by `radius`.
void rect_outline(Surface& target, const Rect& rect, Color color, int width, int radius = 0);
// Disc of the pixels whose centres lie within radius + 1/2 of (cx, cy): 2r + 1 wide.
void fill_circle(Surface& target, int cx, int cy, int radius, Color color);
// Ellipse inscribed in rect: filled, or an outline `width` pixels wide inside it.
void fill_ellipse(Surface& target, const Rect& rect, Color color);
void ellipse_outline(Surface& target, const Rect& rect, Color color, int width);
// A line `width` pixels across its shorter axis, both end points included.
void line(Surface& target, Point from, Point to, Color color, int width);
// Lines through the points in order, not closed.
void polyline(Surface& target, std::span<const Point> points, Color color, int width);
// Lines through the points in order, closed back to the first.
void polygon_outline(Surface& target, std::span<const Point> points, Color color, int width);
// A horizontal row from x0 to x1 (excluded) at y; the fast path for scanlines.
void hline(Surface& target, int x0, int x1, int y, Color color);

// Unfiltered rotation by `degrees`, positive counter-clockwise on screen, into the
// bounding box of the turned image (whole part of w|cos a| + h|sin a| by
// w|sin a| + h|cos a|), transparent outside the turned image. An empty image turns
// into an empty one; one that cannot be turned throws SurfaceError.
Surface rotate(const Surface& source, double degrees);

}  // namespace draw
