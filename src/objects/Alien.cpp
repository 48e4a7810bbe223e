#include "objects/Alien.h"

#include <array>

#include "platform/Draw.h"

namespace {

constexpr int LINE_WIDTH = 3;

struct TypeInfo {
    int points;
    Color color;
};
constexpr std::array<TypeInfo, 3> TYPES{{{30, PURPLE}, {20, BLUE}, {10, WHITE}}};

void draw_type0(Surface& image, Color c, int frame) {
    draw::fill_rect(image, {15, 5, 12, 12}, c, 4);
    draw::fill_circle(image, 19, 10, 2, BLACK);
    draw::fill_circle(image, 23, 10, 2, BLACK);
    if (frame == 0) {
        draw::line(image, {17, 17}, {12, 28}, c, LINE_WIDTH);
        draw::line(image, {25, 17}, {30, 28}, c, LINE_WIDTH);
    } else {
        draw::line(image, {17, 17}, {17, 30}, c, LINE_WIDTH);
        draw::line(image, {25, 17}, {25, 30}, c, LINE_WIDTH);
    }
}

void draw_type1(Surface& image, Color c, int frame) {
    draw::fill_rect(image, {10, 8, 22, 14}, c, 5);
    draw::fill_rect(image, {14, 12, 4, 4}, WHITE);
    draw::fill_rect(image, {24, 12, 4, 4}, WHITE);
    if (frame == 0) {
        const std::array<draw::Point, 2> left{{{5, 5}, {10, 12}}};
        const std::array<draw::Point, 2> right{{{37, 5}, {32, 12}}};
        draw::polyline(image, left, c, LINE_WIDTH);
        draw::polyline(image, right, c, LINE_WIDTH);
        draw::fill_rect(image, {8, 22, 6, 6}, c);
    } else {
        // Not the mirror of frame 0: one antenna and one foot, both on the left.
        const std::array<draw::Point, 2> antenna{{{12, 2}, {12, 10}}};
        draw::polyline(image, antenna, c, LINE_WIDTH);
        draw::fill_rect(image, {2, 20, 6, 6}, c);
    }
}

void draw_type2(Surface& image, Color c, int frame) {
    draw::fill_ellipse(image, {8, 5, 26, 18}, c);
    draw::fill_circle(image, 16, 14, 3, BLACK);
    draw::fill_circle(image, 26, 14, 3, BLACK);
    if (frame == 0) {
        for (int x : {10, 16, 22, 28}) {
            draw::fill_rect(image, {x, 22, 4, 8}, c);
        }
    } else {
        for (int x : {7, 15, 23, 31}) {
            draw::fill_rect(image, {x, 22, 4, 6}, c);
        }
    }
}

}  // namespace

// The six pictures of the formation, drawn once and shared by every alien of the
// same type and frame: a march step then swaps 55 handles instead of redrawing 55
// images, which was the dearest thing in a frame of play.
const Surface& Alien::picture(int alien_type, int frame) {
    static std::array<Surface, 6> pictures;
    Surface& picture = pictures.at(static_cast<std::size_t>(alien_type * 2 + frame));
    if (!picture) {
        picture = Surface(Alien::WIDTH, Alien::HEIGHT);
        const Color c = TYPES.at(static_cast<std::size_t>(alien_type)).color;
        switch (alien_type) {
            case 0:
                draw_type0(picture, c, frame);
                break;
            case 1:
                draw_type1(picture, c, frame);
                break;
            default:
                draw_type2(picture, c, frame);
                break;
        }
        picture.seal_content_bounds();
    }
    return picture;
}

Alien::Alien(int x, int y, int alien_type)
    : Sprite(Surface(), Rect{x, y, WIDTH, HEIGHT}),
      alien_type(alien_type),
      points(TYPES.at(static_cast<std::size_t>(alien_type)).points),
      color(TYPES.at(static_cast<std::size_t>(alien_type)).color) {
    update_image();
}

void Alien::step(int x_move, int y_move) {
    rect.x += x_move;
    rect.y += y_move;
    frame = 1 - frame;
    update_image();
}

void Alien::update_image() {
    // Only at creation and at each march step; the picture never changes in between.
    image = picture(alien_type, frame).share();
}
