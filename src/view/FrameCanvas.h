#pragma once
// The screen as a frame is composed on it. Everything a frame shows is drawn
// through here, and the canvas keeps each drawing call as a Paint instead of
// drawing it at once. When the frame is finished it compares this frame's paints
// with the last frame's: only where they differ can a pixel differ, so only there
// is the screen repainted (backdrop, every paint reaching into the place, the
// scanlines), and only those places need to be presented. In a frame of play that
// is the stars that moved, the shots, and the cannon when it moved or while its
// shield is up (its picture is then redrawn every frame); the formation between
// its march steps and a cannon standing still cost nothing.

#include <cstdint>
#include <vector>

#include "base/Color.h"
#include "base/Rect.h"
#include "gfx/FrameTarget.h"
#include "gfx/Surface.h"
#include "view/Paint.h"

class FrameCanvas {
public:
    static constexpr Color SCANLINE{10, 10, 20};
    static constexpr int SCANLINE_SPACING = 4;

    // Starts a frame on the picture handed over for it, on the backdrop colour. A
    // fresh picture, or one of another size, holds nothing of ours: the frame is
    // painted whole (so is the first).
    void begin(FrameTarget target, Color backdrop);
    // Repaints what changed since the last frame, scanlines over it, and the frame is
    // ready to present.
    void finish();
    // The next frame is painted whole, as if nothing were known about the screen.
    void redraw_everything() { everything_ = true; }

    // The places the last finish() repainted, which are every pixel that can differ
    // from the frame before: what must be presented. The whole screen when it was
    // painted whole.
    const std::vector<Rect>& damage() const { return damage_; }

    void blit(const Picture& image, int x, int y);
    void fill_rect(const Rect& rect, Color color, int radius = 0);
    void rect_outline(const Rect& rect, Color color, int width, int radius = 0);
    void fill_ellipse(const Rect& rect, Color color);

private:
    void record(Paint&& paint);
    void paint_everything();
    void find_damage();
    void damage_one(const Paint& paint);
    void add_damage(const Rect& place);
    void damage_pair(const Paint& before, const Paint& now);
    bool damage_is_most_of_the_screen() const;
    void index_cells();
    void repaint(const Rect& area);
    void draw_scanlines(const Rect& area);
    Rect whole_screen() const { return screen_rect_; }

    Surface* screen_ = nullptr;  // this frame's, handed over by begin
    bool everything_ = true;
    Color backdrop_;
    Rect screen_rect_;            // the screen's size, as this frame began
    std::vector<Paint> paints_;   // this frame's, in drawing order
    std::vector<Paint> painted_;  // the last frame's
    std::vector<Rect> damage_;
    // For each cell of the screen, the paints reaching into it, in drawing order: a
    // repainted place looks only at the paints near it.
    std::vector<std::size_t> cell_start_;  // where each cell's paints begin
    std::vector<std::size_t> cell_fill_;
    std::vector<std::uint32_t> cell_paints_;
    int columns_ = 0;
    std::vector<std::uint32_t> nearby_;
};
