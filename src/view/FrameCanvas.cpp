#include "view/FrameCanvas.h"

#include <algorithm>
#include <span>

#include "gfx/Draw.h"

// Why repainting only the damage gives the same picture as painting everything:
// the last frame's paints and this frame's are matched in order, each pair the
// same paint. A pixel outside every unmatched paint is covered, in both frames, by
// matched paints only, the same ones in the same order, over the same backdrop and
// under the same scanline: it cannot have changed. Inside the damage everything is
// painted again from the backdrop up, so overlapping damage costs time, never
// exactness.

namespace {

// Paints skipped over when two frames' lists fall out of step, where a sprite was
// killed or made in the middle of the drawing order.
constexpr std::size_t LOOKAHEAD = 8;
// A paint's place before and after is repainted and presented as one when the one
// holding both is no more than this many pixels larger: each rectangle costs its
// own drawing pass and its own request to the display, about as much as copying
// this many pixels.
constexpr long MERGE_SLACK = 512;
// Past this many places, or half the screen, the frame is painted whole.
constexpr std::size_t MAX_PLACES = 400;
// The side of the square cells the screen is cut into to find the paints near a
// place.
constexpr int CELL = 32;

long area(const Rect& r) {
    return static_cast<long>(r.w) * r.h;
}

Rect united(const Rect& a, const Rect& b) {
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.right(), b.right()) - x0, std::max(a.bottom(), b.bottom()) - y0};
}

bool cheap_to_unite(const Rect& a, const Rect& b) {
    return area(united(a, b)) <= area(a) + area(b) + MERGE_SLACK;
}

Rect clipped(const Rect& r, const Rect& to) {
    const int x0 = std::max(r.x, to.x);
    const int y0 = std::max(r.y, to.y);
    const int x1 = std::min(r.right(), to.right());
    const int y1 = std::min(r.bottom(), to.bottom());
    return x0 < x1 && y0 < y1 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

}  // namespace

void FrameCanvas::begin(FrameTarget target, Color backdrop) {
    const Rect screen_rect{0, 0, target.picture.width(), target.picture.height()};
    if (target.fresh || screen_rect != screen_rect_ || backdrop != backdrop_) {
        everything_ = true;
    }
    screen_ = &target.picture;
    screen_rect_ = screen_rect;
    backdrop_ = backdrop;
    painted_.swap(paints_);
    paints_.clear();
}

void FrameCanvas::finish() {
    damage_.clear();
    if (everything_) {
        paint_everything();
        everything_ = false;
        return;
    }
    find_damage();
    if (damage_is_most_of_the_screen()) {
        // A shaken playfield or a new screen: one pass over everything is cheaper
        // than hundreds of places, and one rectangle cheaper to present.
        damage_.clear();
        paint_everything();
        return;
    }
    index_cells();
    for (const Rect& area : damage_) {
        repaint(area);
    }
}

void FrameCanvas::paint_everything() {
    draw::fill_rect(*screen_, whole_screen(), backdrop_);
    for (const Paint& paint : paints_) {
        paint.draw(*screen_);
    }
    draw_scanlines(whole_screen());
    damage_.push_back(whole_screen());
}

void FrameCanvas::find_damage() {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < painted_.size() && j < paints_.size()) {
        if (painted_[i].same_as(paints_[j])) {
            ++i;
            ++j;
            continue;
        }
        // Out of step: paints gone from the last frame, or new in this one, or this
        // pair simply differs (a star or a sprite that moved). More paints left of
        // the last frame's than of this one's means some are gone, and the other
        // way round some are new: the search looks only for what the counts allow,
        // which spares it in most frames. Any matching in order is exact; a poor
        // one only repaints more.
        const std::size_t old_left = painted_.size() - i;
        const std::size_t new_left = paints_.size() - j;
        std::size_t gone = 0;
        std::size_t added = 0;
        if (old_left > new_left) {
            for (std::size_t d = 1; d <= std::min(LOOKAHEAD, old_left - new_left); ++d) {
                if (painted_[i + d].same_as(paints_[j])) {
                    gone = d;
                    break;
                }
            }
        } else if (new_left > old_left) {
            for (std::size_t d = 1; d <= std::min(LOOKAHEAD, new_left - old_left); ++d) {
                if (painted_[i].same_as(paints_[j + d])) {
                    added = d;
                    break;
                }
            }
        }
        if (gone > 0) {
            for (; gone > 0; --gone) {
                damage_one(painted_[i++]);
            }
        } else if (added > 0) {
            for (; added > 0; --added) {
                damage_one(paints_[j++]);
            }
        } else {
            damage_pair(painted_[i++], paints_[j++]);
        }
    }
    for (; i < painted_.size(); ++i) {
        damage_one(painted_[i]);
    }
    for (; j < paints_.size(); ++j) {
        damage_one(paints_[j]);
    }
}

void FrameCanvas::damage_one(const Paint& paint) {
    add_damage(paint.bounds);
}

void FrameCanvas::add_damage(const Rect& place) {
    // Every paint was cut to the screen when it was recorded; cutting again keeps a
    // place off the screen from ever being repainted or presented, whatever the last
    // frame's screen was.
    const Rect on_screen = clipped(place, whole_screen());
    if (on_screen.w > 0) {
        damage_.push_back(on_screen);
    }
}

void FrameCanvas::damage_pair(const Paint& before, const Paint& now) {
    // Mostly the same thing a little further on: one place for both when that is
    // cheaper than two.
    if (cheap_to_unite(before.bounds, now.bounds)) {
        add_damage(united(before.bounds, now.bounds));
    } else {
        add_damage(before.bounds);
        add_damage(now.bounds);
    }
}

bool FrameCanvas::damage_is_most_of_the_screen() const {
    long changed = 0;
    for (const Rect& place : damage_) {
        changed += area(place);
    }
    return damage_.size() > MAX_PLACES || changed > area(whole_screen()) / 2;
}

void FrameCanvas::index_cells() {
    // Counted first, then laid out in one array: each cell's paints lie together, in
    // drawing order, and the index costs two passes over the paints.
    columns_ = (screen_rect_.w + CELL - 1) / CELL;
    const auto cells = static_cast<std::size_t>(columns_ * ((screen_rect_.h + CELL - 1) / CELL));
    cell_start_.assign(cells + 1, 0);
    auto for_each_cell = [this](const Rect& b, auto&& visit) {
        for (int row = b.y / CELL; row <= (b.bottom() - 1) / CELL; ++row) {
            for (int column = b.x / CELL; column <= (b.right() - 1) / CELL; ++column) {
                visit(static_cast<std::size_t>(row * columns_ + column));
            }
        }
    };
    for (const Paint& paint : paints_) {
        for_each_cell(paint.bounds, [this](std::size_t cell) { ++cell_start_[cell + 1]; });
    }
    for (std::size_t cell = 0; cell < cells; ++cell) {
        cell_start_[cell + 1] += cell_start_[cell];
    }
    cell_paints_.resize(cell_start_[cells]);
    cell_fill_.assign(cell_start_.begin(), cell_start_.end() - 1);
    for (std::size_t k = 0; k < paints_.size(); ++k) {
        for_each_cell(paints_[k].bounds, [this, k](std::size_t cell) {
            cell_paints_[cell_fill_[cell]++] = static_cast<std::uint32_t>(k);
        });
    }
}

void FrameCanvas::repaint(const Rect& area) {
    const int top = area.y / CELL;
    const int bottom = (area.bottom() - 1) / CELL;
    const int left = area.x / CELL;
    const int right = (area.right() - 1) / CELL;
    auto cell_span = [this](int row, int column) {
        const auto cell = static_cast<std::size_t>(row * columns_ + column);
        return std::span<const std::uint32_t>(cell_paints_.data() + cell_start_[cell],
                                              cell_start_[cell + 1] - cell_start_[cell]);
    };
    std::span<const std::uint32_t> nearby = cell_span(top, left);
    if (top != bottom || left != right) {
        // A paint reaching into several cells is listed in each; draw it once, in
        // drawing order.
        nearby_.clear();
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column) {
                const auto cell = cell_span(row, column);
                nearby_.insert(nearby_.end(), cell.begin(), cell.end());
            }
        }
        std::sort(nearby_.begin(), nearby_.end());
        nearby_.erase(std::unique(nearby_.begin(), nearby_.end()), nearby_.end());
        nearby = nearby_;
    }
    screen_->set_clip(area);
    draw::fill_rect(*screen_, area, backdrop_);
    for (std::uint32_t k : nearby) {
        if (paints_[k].bounds.overlaps(area)) {
            paints_[k].draw(*screen_);
        }
    }
    draw_scanlines(area);
    screen_->clear_clip();
}

void FrameCanvas::draw_scanlines(const Rect& area) {
    const int first = (area.y + SCANLINE_SPACING - 1) / SCANLINE_SPACING * SCANLINE_SPACING;
    for (int y = first; y < area.bottom(); y += SCANLINE_SPACING) {
        draw::hline(*screen_, area.x, area.right(), y, SCANLINE);
    }
}

void FrameCanvas::record(Paint&& paint) {
    // What falls wholly off the screen changes nothing and is not kept. Moved in, so
    // its share of a picture is taken once.
    const Rect bounds = clipped(paint.bounds, whole_screen());
    if (bounds.w > 0) {
        paints_.push_back(std::move(paint));
        paints_.back().bounds = bounds;
    }
}

void FrameCanvas::blit(const Picture& image, int x, int y) {
    record(Paint::picture_at(image, x, y));
}

void FrameCanvas::fill_rect(const Rect& rect, Color color, int radius) {
    record(Paint::shape(Paint::Kind::Fill, rect, color, 0, radius));
}

void FrameCanvas::rect_outline(const Rect& rect, Color color, int width, int radius) {
    record(Paint::shape(Paint::Kind::Outline, rect, color, width, radius));
}

void FrameCanvas::fill_ellipse(const Rect& rect, Color color) {
    record(Paint::shape(Paint::Kind::Ellipse, rect, color));
}
