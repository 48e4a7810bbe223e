// The drawing primitives: every shape is cut into horizontal or vertical runs of
// pixels that are clipped to the target and written straight into its 32-bit rows.

#include "gfx/Draw.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>

#include "gfx/DrawingWatch.h"

namespace draw {
namespace {

using i64 = std::int64_t;

// Coordinates far outside any image are pulled in to this range before they are
// turned into integers, so no argument can overflow the arithmetic below.
constexpr double COORD_LIMIT = 1e7;

// Rows of at least this many pixels are filled by copying (see Canvas::row).
constexpr std::int64_t LONG_RUN = 32;

i64 clamp_coord(double v) {
    if (!std::isfinite(v)) {
        return v > 0 ? static_cast<i64>(COORD_LIMIT) : -static_cast<i64>(COORD_LIMIT);
    }
    return static_cast<i64>(std::clamp(v, -COORD_LIMIT, COORD_LIMIT));
}

i64 round_coord(double v) {
    return clamp_coord(std::floor(v + 0.5));
}

// Largest n with n * n <= v, for v >= 0.
i64 isqrt(i64 v) {
    if (v <= 0) {
        return 0;
    }
    auto n = static_cast<i64>(std::sqrt(static_cast<double>(v)));
    while (n * n > v) {
        --n;
    }
    while ((n + 1) * (n + 1) <= v) {
        ++n;
    }
    return n;
}

// One target with one colour: the colour is mapped once, and every write goes
// through the row fills below, clipped to the target's clip rectangle.
class Canvas {
public:
    Canvas(Surface& target, Color color) : surface_(target.sdl()) {
        if (surface_ == nullptr || surface_->pixels == nullptr) {
            surface_ = nullptr;
            return;
        }
        value_ = SDL_MapRGBA(surface_->format, color.r, color.g, color.b, color.a);
        direct_ = surface_->format->BytesPerPixel == 4;
        if (SDL_MUSTLOCK(surface_)) {
            locked_ = SDL_LockSurface(surface_) == 0;
            if (!locked_) {
                surface_ = nullptr;
                return;
            }
        }
        const SDL_Rect& clip = surface_->clip_rect;
        left_ = std::max(0, clip.x);
        top_ = std::max(0, clip.y);
        right_ = std::min(surface_->w, clip.x + clip.w);
        bottom_ = std::min(surface_->h, clip.y + clip.h);
    }
    ~Canvas() {
        if (locked_) {
            SDL_UnlockSurface(surface_);
        }
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool ok() const { return surface_ != nullptr && left_ < right_ && top_ < bottom_; }
    i64 top() const { return top_; }
    i64 bottom() const { return bottom_; }
    i64 left() const { return left_; }
    i64 right() const { return right_; }

    // Pixels x0 .. x1 - 1 of row y.
    void row(i64 y, i64 x0, i64 x1) {
        if (y < top_ || y >= bottom_) {
            return;
        }
        x0 = std::max<i64>(x0, left_);
        x1 = std::min<i64>(x1, right_);
        if (x0 >= x1) {
            return;
        }
        if (direct_) {
            auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) +
                                                   y * surface_->pitch);
            // A local copy: the row's pixels could alias the member, which would
            // keep the compiler from filling several pixels at a time.
            const Uint32 value = value_;
            if (x1 - x0 < LONG_RUN) {
                std::fill(line + x0, line + x1, value);
                return;
            }
            // A long run: its first pixels written, then copied onto the rest in
            // doubling stretches, so the C library's copy moves the pixels many at a
            // time, also in the sanitizer builds, whose checks would otherwise look
            // at every pixel written one by one.
            Uint32* const run = line + x0;
            const i64 length = x1 - x0;
            std::fill(run, run + LONG_RUN, value);
            for (i64 done = LONG_RUN; done < length;) {
                const i64 stretch = std::min(done, length - done);
                std::memcpy(run + done, run, static_cast<std::size_t>(stretch) * sizeof(Uint32));
                done += stretch;
            }
        } else {
            SDL_Rect r{static_cast<int>(x0), static_cast<int>(y), static_cast<int>(x1 - x0), 1};
            SDL_FillRect(surface_, &r, value_);
        }
    }

    // Pixels y0 .. y1 - 1 of column x.
    void column(i64 x, i64 y0, i64 y1) {
        if (x < left_ || x >= right_) {
            return;
        }
        y0 = std::max<i64>(y0, top_);
        y1 = std::min<i64>(y1, bottom_);
        if (y0 >= y1) {
            return;
        }
        if (direct_) {
            auto* p = static_cast<Uint8*>(surface_->pixels) + y0 * surface_->pitch + x * 4;
            for (i64 y = y0; y < y1; ++y, p += surface_->pitch) {
                *reinterpret_cast<Uint32*>(p) = value_;
            }
        } else {
            SDL_Rect r{static_cast<int>(x), static_cast<int>(y0), 1, static_cast<int>(y1 - y0)};
            SDL_FillRect(surface_, &r, value_);
        }
    }

    void block(i64 x0, i64 y0, i64 x1, i64 y1) {
        for (i64 y = std::max<i64>(y0, top_); y < std::min<i64>(y1, bottom_); ++y) {
            row(y, x0, x1);
        }
    }

private:
    SDL_Surface* surface_ = nullptr;
    Uint32 value_ = 0;
    bool direct_ = true;
    bool locked_ = false;
    i64 left_ = 0;
    i64 top_ = 0;
    i64 right_ = 0;
    i64 bottom_ = 0;
};

// A rectangle with 64-bit edges, so that x + w cannot overflow.
struct Box {
    i64 x = 0;
    i64 y = 0;
    i64 w = 0;
    i64 h = 0;

    explicit Box(const Rect& r) : x(r.x), y(r.y), w(r.w), h(r.h) {}
    Box(i64 bx, i64 by, i64 bw, i64 bh) : x(bx), y(by), w(bw), h(bh) {}
    bool empty() const { return w <= 0 || h <= 0; }
};

// How far row `i` (0 is the top row) of a rounded rectangle starts inside its
// left edge. Each corner is the quarter of a disc of radius r drawn like
// fill_circle, centred r pixels in from both edges.
i64 corner_inset(const Box& box, i64 radius, i64 i) {
    const i64 from_edge = std::min(i, box.h - 1 - i);
    if (from_edge >= radius) {
        return 0;
    }
    const i64 dy = radius - from_edge;
    return radius - isqrt(radius * radius + radius - dy * dy);
}

i64 clamp_radius(const Box& box, int radius) {
    return std::clamp<i64>(radius, 0, std::min(box.w, box.h) / 2);
}

// Horizontal extent [x0, x1) of row y of the ellipse inscribed in box; empty
// when the row misses it. A pixel belongs to the ellipse when its centre does.
bool ellipse_row(const Box& box, i64 y, i64& x0, i64& x1) {
    const double a = box.w / 2.0;
    const double b = box.h / 2.0;
    const double cx = static_cast<double>(box.x) + a;
    const double cy = static_cast<double>(box.y) + b;
    const double dy = (static_cast<double>(y) + 0.5 - cy) / b;
    const double rest = 1.0 - dy * dy;
    if (rest < 0) {
        return false;
    }
    const double half = a * std::sqrt(rest);
    x0 = static_cast<i64>(std::ceil(cx - 0.5 - half));
    x1 = static_cast<i64>(std::floor(cx - 0.5 + half)) + 1;
    return x0 < x1;
}

// Width-by-width square around a point, placed as the runs of a line of that
// width are, so it closes the joints of polylines.
void stamp(Canvas& canvas, Point p, int width) {
    const i64 x = round_coord(p.x) - width / 2;
    const i64 y = round_coord(p.y) - width / 2;
    canvas.block(x, y, x + width, y + width);
}

// A line `width` pixels wide: one run of `width` pixels across the line at every
// pixel step along its longer axis, so consecutive runs always touch.
void segment(Canvas& canvas, Point from, Point to, int width) {
    if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) ||
        !std::isfinite(to.y)) {
        return;
    }
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const bool steep = std::abs(dy) > std::abs(dx);
    // Walk along the major axis (y when steep), fill across the minor one.
    const double major0 = steep ? from.y : from.x;
    const double major1 = steep ? to.y : to.x;
    const double minor0 = steep ? from.x : from.y;
    const double minor1 = steep ? to.x : to.y;
    i64 m0 = round_coord(std::min(major0, major1));
    i64 m1 = round_coord(std::max(major0, major1));
    if (m0 == m1 && major0 == major1 && minor0 == minor1) {
        stamp(canvas, from, width);
        return;
    }
    // Only the steps that can touch the target are walked.
    const i64 lo = (steep ? canvas.top() : canvas.left()) - width;
    const i64 hi = (steep ? canvas.bottom() : canvas.right()) + width;
    m0 = std::max(m0, lo);
    m1 = std::min(m1, hi);
    const double span = major1 - major0;
    for (i64 m = m0; m <= m1; ++m) {
        const double t = span == 0 ? 0.0 : (static_cast<double>(m) - major0) / span;
        const i64 c = round_coord(minor0 + t * (minor1 - minor0)) - width / 2;
        if (steep) {
            canvas.row(m, c, c + width);
        } else {
            canvas.column(m, c, c + width);
        }
    }
}

void path(Surface& target, std::span<const Point> points, Color color, int width, bool closed) {
    if (width <= 0 || points.size() < 2) {
        return;
    }
    Canvas canvas(target, color);
    if (!canvas.ok()) {
        return;
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        segment(canvas, points[i], points[i + 1], width);
    }
    if (closed) {
        segment(canvas, points.back(), points.front(), width);
    }
    if (width > 1) {
        const std::size_t first = closed ? 0 : 1;
        const std::size_t last = closed ? points.size() : points.size() - 1;
        for (std::size_t i = first; i < last; ++i) {
            if (std::isfinite(points[i].x) && std::isfinite(points[i].y)) {
                stamp(canvas, points[i], width);
            }
        }
    }
}

// Copy of src in the per-pixel ARGB layout, unless it already has it.
using SdlSurface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// Only read: the copy is made from it, or it is read in place.
SdlSurface as_argb(const SDL_Surface* src) {
    SDL_Surface* readable = Surface::for_sdl_reading(src);
    if (src->format->format == SDL_PIXELFORMAT_ARGB8888) {
        return SdlSurface(readable, [](SDL_Surface*) {});
    }
    return SdlSurface(SDL_ConvertSurfaceFormat(readable, SDL_PIXELFORMAT_ARGB8888, 0),
                      [](SDL_Surface* s) { SDL_FreeSurface(s); });
}

// Trigonometry snapped to nine decimals, so that cos 90° is exactly 0 and the
// turned image keeps its whole-pixel size at the usual angles.
double snap(double v) {
    return std::round(v * 1e9) / 1e9;
}

}  // namespace

void fill_rect(Surface& target, const Rect& rect, Color color, int radius) {
    target.note_drawing();
    const Box box(rect);
    if (box.empty()) {
        return;
    }
    Canvas canvas(target, color);
    if (!canvas.ok()) {
        return;
    }
    const i64 r = clamp_radius(box, radius);
    const i64 y0 = std::max(box.y, canvas.top());
    const i64 y1 = std::min(box.y + box.h, canvas.bottom());
    for (i64 y = y0; y < y1; ++y) {
        const i64 inset = r == 0 ? 0 : corner_inset(box, r, y - box.y);
        canvas.row(y, box.x + inset, box.x + box.w - inset);
    }
}

void rect_outline(Surface& target, const Rect& rect, Color color, int width, int radius) {
    target.note_drawing();
    const Box outer(rect);
    if (outer.empty() || width <= 0) {
        return;
    }
    const Box inner(outer.x + width, outer.y + width, outer.w - 2 * i64{width},
                    outer.h - 2 * i64{width});
    if (inner.empty()) {
        fill_rect(target, rect, color, radius);
        return;
    }
    Canvas canvas(target, color);
    if (!canvas.ok()) {
        return;
    }
    const i64 r_out = clamp_radius(outer, radius);
    // The inner edge follows the outer one, its corners rounded about the same centres.
    const i64 r_in = std::clamp<i64>(r_out - width, 0, std::min(inner.w, inner.h) / 2);
    const i64 y0 = std::max(outer.y, canvas.top());
    const i64 y1 = std::min(outer.y + outer.h, canvas.bottom());
    for (i64 y = y0; y < y1; ++y) {
        const i64 out_inset = r_out == 0 ? 0 : corner_inset(outer, r_out, y - outer.y);
        const i64 ox0 = outer.x + out_inset;
        const i64 ox1 = outer.x + outer.w - out_inset;
        if (y < inner.y || y >= inner.y + inner.h) {
            canvas.row(y, ox0, ox1);
            continue;
        }
        const i64 in_inset = r_in == 0 ? 0 : corner_inset(inner, r_in, y - inner.y);
        const i64 ix0 = std::max(ox0, inner.x + in_inset);
        const i64 ix1 = std::min(ox1, inner.x + inner.w - in_inset);
        canvas.row(y, ox0, ix0);
        canvas.row(y, ix1, ox1);
    }
}

void fill_circle(Surface& target, int cx, int cy, int radius, Color color) {
    target.note_drawing();
    if (radius <= 0) {
        return;
    }
    Canvas canvas(target, color);
    if (!canvas.ok()) {
        return;
    }
    const i64 r = radius;
    const i64 y0 = std::max(i64{cy} - r, canvas.top());
    const i64 y1 = std::min(i64{cy} + r + 1, canvas.bottom());
    for (i64 y = y0; y < y1; ++y) {
        const i64 dy = y - cy;
        // A pixel is in when its centre lies within r + 1/2 of the centre.
        const i64 dx = isqrt(r * r + r - dy * dy);
        canvas.row(y, i64{cx} - dx, i64{cx} + dx + 1);
    }
}

void fill_ellipse(Surface& target, const Rect& rect, Color color) {
    target.note_drawing();
    const Box box(rect);
    if (box.empty()) {
        return;
    }
    Canvas canvas(target, color);
    if (!canvas.ok()) {
        return;
    }
    const i64 y0 = std::max(box.y, canvas.top());
    const i64 y1 = std::min(box.y + box.h, canvas.bottom());
    for (i64 y = y0; y < y1; ++y) {
        i64 x0 = 0;
        i64 x1 = 0;
        if (ellipse_row(box, y, x0, x1)) {
            canvas.row(y, x0, x1);
        }
    }
}

void ellipse_outline(Surface& target, const Rect& rect, Color color, int width) {
    target.note_drawing();
    const Box outer(rect);
    if (outer.empty() || width <= 0) {
        return;
    }
    const Box inner(outer.x + width, outer.y + width, outer.w - 2 * i64{width},
                    outer.h - 2 * i64{width});
    if (inner.empty()) {
        fill_ellipse(target, rect, color);
        return;
    }
    Canvas canvas(target, color);
    if (!canvas.ok()) {
        return;
    }
    const i64 y0 = std::max(outer.y, canvas.top());
    const i64 y1 = std::min(outer.y + outer.h, canvas.bottom());
    for (i64 y = y0; y < y1; ++y) {
        i64 ox0 = 0;
        i64 ox1 = 0;
        if (!ellipse_row(outer, y, ox0, ox1)) {
            continue;
        }
        i64 ix0 = 0;
        i64 ix1 = 0;
        if (y < inner.y || y >= inner.y + inner.h || !ellipse_row(inner, y, ix0, ix1)) {
            canvas.row(y, ox0, ox1);
            continue;
        }
        canvas.row(y, ox0, std::max(ox0, ix0));
        canvas.row(y, std::min(ox1, ix1), ox1);
    }
}

void line(Surface& target, Point from, Point to, Color color, int width) {
    target.note_drawing();
    const Point points[] = {from, to};
    path(target, points, color, width, false);
}

void polyline(Surface& target, std::span<const Point> points, Color color, int width) {
    target.note_drawing();
    path(target, points, color, width, false);
}

void polygon_outline(Surface& target, std::span<const Point> points, Color color, int width) {
    target.note_drawing();
    path(target, points, color, width, true);
}

void hline(Surface& target, int x0, int x1, int y, Color color) {
    target.note_drawing();
    if (x1 <= x0) {
        return;
    }
    Canvas canvas(target, color);
    if (canvas.ok()) {
        canvas.row(y, x0, x1);
    }
}

Surface rotate(const Surface& source, double degrees) {
    DrawingWatch::note(nullptr);
    const SDL_Surface* raw = source.sdl();
    if (raw == nullptr || raw->w <= 0 || raw->h <= 0) {
        return Surface();  // no picture turns into no picture
    }
    const SdlSurface src = as_argb(raw);
    if (!src || src->pixels == nullptr || SDL_MUSTLOCK(src.get())) {
        // The turned image would be missing from the game's pictures.
        throw SurfaceError("a " + std::to_string(raw->w) + " x " + std::to_string(raw->h) +
                           " image could not be turned: " +
                           (src ? std::string("its pixels cannot be read directly")
                                : std::string(SDL_GetError())));
    }
    if (!std::isfinite(degrees)) {
        degrees = 0;
    }
    const double radians = std::fmod(degrees, 360.0) * std::numbers::pi / 180.0;
    const double c = snap(std::cos(radians));
    const double s = snap(std::sin(radians));
    const int sw = src->w;
    const int sh = src->h;
    const int dw = static_cast<int>(std::floor(sw * std::abs(c) + sh * std::abs(s) + 1e-9));
    const int dh = static_cast<int>(std::floor(sw * std::abs(s) + sh * std::abs(c) + 1e-9));
    Surface result(dw, dh);  // throws SurfaceError when it cannot be made
    SDL_Surface* dst = result.sdl();
    const auto* sp = static_cast<const Uint8*>(src->pixels);
    auto* dp = static_cast<Uint8*>(dst->pixels);
    // Each destination pixel centre is turned back by the angle into the source;
    // the source pixel it lands in is copied, anything outside stays transparent.
    // On screen y grows downward, so a counter-clockwise turn maps a source offset
    // (x, y) to (x cos a + y sin a, -x sin a + y cos a); its inverse is used here.
    const double dcx = dw / 2.0;
    const double dcy = dh / 2.0;
    const double scx = sw / 2.0;
    const double scy = sh / 2.0;
    for (int y = 0; y < dh; ++y) {
        auto* out = reinterpret_cast<Uint32*>(dp + y * dst->pitch);
        const double oy = y + 0.5 - dcy;
        for (int x = 0; x < dw; ++x) {
            const double ox = x + 0.5 - dcx;
            const double fx = std::floor(ox * c - oy * s + scx);
            const double fy = std::floor(ox * s + oy * c + scy);
            if (fx < 0 || fy < 0 || fx >= sw || fy >= sh) {
                continue;
            }
            const auto* in =
                reinterpret_cast<const Uint32*>(sp + static_cast<int>(fy) * src->pitch);
            out[x] = in[static_cast<int>(fx)];
        }
    }
    return result;
}

}  // namespace draw
