/*
 * Builds, replays and compares recorded drawing calls. The factories set kind together with the
 * fields it needs, and draw and same_as go by kind, so a shape never reads the picture and a
 * picture never reads the colour.
 */
#include "view/Paint.h"

#include "gfx/Draw.h"

Paint Paint::picture_at(const Picture& picture, int x, int y) {
    Paint paint;
    paint.kind = Kind::Picture;
    // Content bounds are relative to the picture: content starting at (3, 2), placed at (100, 50),
    // gives bounds from (103, 52).
    paint.bounds = picture.content_bounds();
    paint.bounds.x += x;
    paint.bounds.y += y;
    paint.rect = {x, y, 0, 0};
    paint.picture = picture;
    paint.picture_id = picture.sealed_id();
    return paint;
}

Paint Paint::shape(Kind kind, const Rect& rect, Color color, int width, int radius) {
    Paint paint;
    paint.kind = kind;
    paint.bounds = rect;
    paint.rect = rect;
    paint.color = color;
    paint.width = width;
    paint.radius = radius;
    return paint;
}

void Paint::draw(Surface& screen) const {
    switch (kind) {
        case Kind::Picture:
            screen.blit(picture, rect.x, rect.y);
            break;
        case Kind::Fill:
            draw::fill_rect(screen, rect, color, radius);
            break;
        case Kind::Outline:
            draw::rect_outline(screen, rect, color, width, radius);
            break;
        case Kind::Ellipse:
            draw::fill_ellipse(screen, rect, color);
            break;
    }
}

bool Paint::same_as(const Paint& other) const {
    if (kind != other.kind || rect != other.rect) {
        return false;
    }
    if (kind == Kind::Picture) {
        // Id 0 matches nothing, so such a picture's place is repainted every frame.
        return picture_id != 0 && picture_id == other.picture_id;
    }
    return color == other.color && width == other.width && radius == other.radius;
}
