#pragma once
// The screen as a frame is composed on it. Everything a frame shows is drawn
// through here, so the canvas knows where the frame drew: the next frame clears and
// re-lines only those places, since everywhere else the screen still shows the
// empty backdrop under its scanlines. That saves most of the memory traffic of a
// frame, which is most of its cost.

#include <vector>

#include "base/Color.h"
#include "base/Rect.h"
#include "platform/Surface.h"

class FrameCanvas {
public:
    static constexpr Color SCANLINE{10, 10, 20};
    static constexpr int SCANLINE_SPACING = 4;

    explicit FrameCanvas(Surface& screen) : screen_(screen) {}

    // Starts a frame on the backdrop colour: clears what the last frame drew, or the
    // whole screen when nothing can be assumed about it.
    void begin(Color backdrop);
    // Scanlines over everything drawn, then the frame is ready to present.
    void finish();
    // The next frame starts from a fully cleared screen.
    void redraw_everything() { everything_ = true; }

    void blit(const Surface& image, int x, int y);
    void fill_rect(const Rect& rect, Color color, int radius = 0);
    void rect_outline(const Rect& rect, Color color, int width, int radius = 0);
    void fill_ellipse(const Rect& rect, Color color);

private:
    void mark(const Rect& rect);
    void draw_scanlines(const Rect& area);

    Surface& screen_;
    const void* surface_seen_ = nullptr;  // a new window surface holds nothing of ours
    bool everything_ = true;
    std::vector<Rect> drawn_;
    std::vector<Rect> drawn_before_;
    Color backdrop_;
};
