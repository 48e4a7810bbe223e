#include "view/FrameCanvas.h"

#include <algorithm>

#include "platform/Draw.h"

// Why clearing only the drawn places gives the same picture as clearing everything:
// a pixel outside what this and the last frame drew was backdrop (or scanline) after
// the last frame and must be the same after this one. A pixel the last frame drew
// is cleared first. A pixel only this frame draws was backdrop already, except on a
// scanline row, which finish() overwrites whatever was blended there.

void FrameCanvas::begin(Color backdrop) {
    if (screen_.sdl() != surface_seen_ || backdrop != backdrop_) {
        everything_ = true;
    }
    surface_seen_ = screen_.sdl();
    backdrop_ = backdrop;
    drawn_before_.swap(drawn_);
    drawn_.clear();
    if (everything_) {
        draw::fill_rect(screen_, {0, 0, screen_.width(), screen_.height()}, backdrop);
        return;
    }
    for (const Rect& rect : drawn_before_) {
        draw::fill_rect(screen_, rect, backdrop);
    }
}

void FrameCanvas::finish() {
    if (everything_) {
        draw_scanlines({0, 0, screen_.width(), screen_.height()});
        everything_ = false;
        return;
    }
    // The rows cleared this frame lost their scanlines, and the rows drawn over
    // must get theirs back.
    for (const Rect& rect : drawn_before_) {
        draw_scanlines(rect);
    }
    for (const Rect& rect : drawn_) {
        draw_scanlines(rect);
    }
}

void FrameCanvas::draw_scanlines(const Rect& area) {
    const int first = (area.y + SCANLINE_SPACING - 1) / SCANLINE_SPACING * SCANLINE_SPACING;
    for (int y = first; y < area.bottom(); y += SCANLINE_SPACING) {
        draw::hline(screen_, area.x, area.right(), y, SCANLINE);
    }
}

void FrameCanvas::mark(const Rect& rect) {
    const int x0 = std::max(rect.x, 0);
    const int y0 = std::max(rect.y, 0);
    const int x1 = std::min(rect.right(), screen_.width());
    const int y1 = std::min(rect.bottom(), screen_.height());
    if (x0 < x1 && y0 < y1) {
        drawn_.push_back({x0, y0, x1 - x0, y1 - y0});
    }
}

void FrameCanvas::blit(const Surface& image, int x, int y) {
    Rect changed = image.content_bounds();
    changed.x += x;
    changed.y += y;
    mark(changed);
    screen_.blit(image, x, y);
}

void FrameCanvas::fill_rect(const Rect& rect, Color color, int radius) {
    mark(rect);
    draw::fill_rect(screen_, rect, color, radius);
}

void FrameCanvas::rect_outline(const Rect& rect, Color color, int width, int radius) {
    mark(rect);
    draw::rect_outline(screen_, rect, color, width, radius);
}

void FrameCanvas::fill_ellipse(const Rect& rect, Color color) {
    mark(rect);
    draw::fill_ellipse(screen_, rect, color);
}
