#include "objects/Alien.h"

#include <array>
#include <cmath>

#include "gfx/Draw.h"
#include "objects/SpritePictures.h"

namespace {

constexpr int LINE_WIDTH = 3;

struct TypeInfo {
    int points;
    Color color;
};
constexpr std::array<TypeInfo, Alien::TYPE_COUNT> TYPES{{{30, PURPLE}, {20, BLUE}, {10, WHITE}}};

// Puts the alien's shapes, laid out in the pixels of its 42 x 32 picture, where
// they go on the target: moved to the origin and every length times the scale. At
// scale 1 from (0, 0) every value is itself, and the drawing is the formation's.
class Placement {
public:
    Placement(double x, double y, double scale) : x_(x), y_(y), scale_(scale) {}

    int length(int pixels) const { return int(std::lround(pixels * scale_)); }
    int x(int column) const { return int(std::lround(x_ + column * scale_)); }
    int y(int row) const { return int(std::lround(y_ + row * scale_)); }
    Rect rect(int column, int row, int w, int h) const {
        return {x(column), y(row), length(w), length(h)};
    }
    draw::Point point(int column, int row) const {
        return {x_ + column * scale_, y_ + row * scale_};
    }

private:
    double x_;
    double y_;
    double scale_;
};

void draw_type0(Surface& image, const Placement& at, Color c, int frame) {
    draw::fill_rect(image, at.rect(15, 5, 12, 12), c, at.length(4));
    draw::fill_circle(image, at.x(19), at.y(10), at.length(2), BLACK);
    draw::fill_circle(image, at.x(23), at.y(10), at.length(2), BLACK);
    const int width = at.length(LINE_WIDTH);
    if (frame == 0) {
        draw::line(image, at.point(17, 17), at.point(12, 28), c, width);
        draw::line(image, at.point(25, 17), at.point(30, 28), c, width);
    } else {
        draw::line(image, at.point(17, 17), at.point(17, 30), c, width);
        draw::line(image, at.point(25, 17), at.point(25, 30), c, width);
    }
}

void draw_type1(Surface& image, const Placement& at, Color c, int frame) {
    draw::fill_rect(image, at.rect(10, 8, 22, 14), c, at.length(5));
    draw::fill_rect(image, at.rect(14, 12, 4, 4), WHITE);
    draw::fill_rect(image, at.rect(24, 12, 4, 4), WHITE);
    const int width = at.length(LINE_WIDTH);
    if (frame == 0) {
        const std::array<draw::Point, 2> left{{at.point(5, 5), at.point(10, 12)}};
        const std::array<draw::Point, 2> right{{at.point(37, 5), at.point(32, 12)}};
        draw::polyline(image, left, c, width);
        draw::polyline(image, right, c, width);
        draw::fill_rect(image, at.rect(8, 22, 6, 6), c);
    } else {
        // Not the mirror of frame 0: one antenna and one foot, both on the left.
        const std::array<draw::Point, 2> antenna{{at.point(12, 2), at.point(12, 10)}};
        draw::polyline(image, antenna, c, width);
        draw::fill_rect(image, at.rect(2, 20, 6, 6), c);
    }
}

void draw_type2(Surface& image, const Placement& at, Color c, int frame) {
    draw::fill_ellipse(image, at.rect(8, 5, 26, 18), c);
    draw::fill_circle(image, at.x(16), at.y(14), at.length(3), BLACK);
    draw::fill_circle(image, at.x(26), at.y(14), at.length(3), BLACK);
    if (frame == 0) {
        for (int x : {10, 16, 22, 28}) {
            draw::fill_rect(image, at.rect(x, 22, 4, 8), c);
        }
    } else {
        for (int x : {7, 15, 23, 31}) {
            draw::fill_rect(image, at.rect(x, 22, 4, 6), c);
        }
    }
}

}  // namespace

void Alien::draw(Surface& target, int alien_type, int frame, double x, double y, double scale) {
    const Placement at(x, y, scale);
    const Color c = TYPES.at(static_cast<std::size_t>(alien_type)).color;
    switch (alien_type) {
        case 0:
            draw_type0(target, at, c, frame);
            break;
        case 1:
            draw_type1(target, at, c, frame);
            break;
        default:
            draw_type2(target, at, c, frame);
            break;
    }
}

// The six pictures of the formation are drawn once and shared by every alien of the
// same type and frame: a march step then swaps 55 handles instead of redrawing 55
// images, which was the dearest thing in a frame of play.
Picture Alien::make_picture(int alien_type, int frame) {
    Surface image(Alien::WIDTH, Alien::HEIGHT);
    draw(image, alien_type, frame, 0, 0, 1);
    return Picture::seal(std::move(image));
}

int Alien::points_of(int alien_type) {
    return TYPES.at(static_cast<std::size_t>(alien_type)).points;
}

Color Alien::color_of(int alien_type) {
    return TYPES.at(static_cast<std::size_t>(alien_type)).color;
}

Alien::Alien(const SpritePictures& pictures, int x, int y, int alien_type)
    : Sprite(Picture(), Rect{x, y, WIDTH, HEIGHT}),
      alien_type(alien_type),
      points(points_of(alien_type)),
      color(color_of(alien_type)),
      pictures_(&pictures) {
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
    image = pictures_->alien(alien_type, frame);
}
