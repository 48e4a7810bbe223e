#pragma once
// A rectangle of whole pixels. A fractional coordinate keeps only its whole part,
// cut toward zero, and the cut applies to the new coordinate rather than to the move:
// that is why a shot at 4.4 pixels per frame moves 4 and debris at -0.3 still climbs.

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    constexpr int left() const { return x; }
    constexpr int top() const { return y; }
    constexpr int right() const { return x + w; }
    constexpr int bottom() const { return y + h; }
    // An even size has two middle pixels and the centre is the second of them: the
    // whole part of half the size, which / gives since sizes are never negative.
    constexpr int centerx() const { return x + w / 2; }
    constexpr int centery() const { return y + h / 2; }

    constexpr void set_right(int value) { x = value - w; }
    constexpr void set_bottom(int value) { y = value - h; }
    constexpr void set_centerx(int value) { x = value - w / 2; }
    constexpr void set_centery(int value) { y = value - h / 2; }
    constexpr void set_center(int cx, int cy) {
        set_centerx(cx);
        set_centery(cy);
    }

    // Moves by a possibly fractional amount, cutting the new coordinate toward zero.
    constexpr void move(double dx, double dy) {
        x = static_cast<int>(x + dx);
        y = static_cast<int>(y + dy);
    }

    // Strict overlap: rectangles that only touch do not overlap.
    constexpr bool overlaps(const Rect& other) const {
        return x < other.right() && other.x < right() && y < other.bottom() && other.y < bottom();
    }

    constexpr bool operator==(const Rect&) const = default;
};
