#include "objects/PowerUp.h"

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "base/constants.h"
#include "gfx/Draw.h"

namespace {

// The letter's pixels go into the picture as they were rendered, colour and
// coverage as alpha: blending them in would darken the anti-aliased edge by its
// coverage here and again when the picture is drawn onto the screen. Where the
// letter covers nothing, the hexagon shows through.
void copy_letter(Surface& image, const Surface& letter, int left, int top) {
    for (int y = 0; y < letter.height(); ++y) {
        for (int x = 0; x < letter.width(); ++x) {
            const Color pixel = letter.pixel(x, y);
            if (pixel.a > 0) {
                image.set_pixel(left + x, top + y, pixel);
            }
        }
    }
}

Surface draw_powerup(PowerUpKind kind, const Font& letter_font) {
    const bool shield = kind == PowerUpKind::Shield;
    const Color color = shield ? CYAN : YELLOW;
    Surface image(PowerUp::SIZE, PowerUp::SIZE);
    std::array<draw::Point, 6> hexagon;
    for (std::size_t i = 0; i < hexagon.size(); ++i) {
        const double angle = std::numbers::pi / 3.0 * static_cast<double>(i);
        hexagon[i] = {15 + 13 * std::cos(angle), 15 + 13 * std::sin(angle)};
    }
    draw::polygon_outline(image, hexagon, color, 2);
    copy_letter(image, letter_font.render(shield ? "S" : "M", color), 9, 6);
    return image;
}

// The pictures of both kinds and the face and size their letters were set in.
struct PowerUpPictures {
    std::array<Picture, POWERUP_KINDS.size()> pictures;
    bool drawn = false;
    std::string face;
    int size = 0;
};

PowerUpPictures& made_pictures() {
    static PowerUpPictures made;
    return made;
}

std::string font_name(const std::string& face, int size) {
    return face + " at " + std::to_string(size);
}

}  // namespace

void PowerUp::make_pictures(const Font& letter_font) {
    PowerUpPictures& made = made_pictures();
    if (made.drawn) {
        if (made.face != letter_font.path() || made.size != letter_font.size()) {
            throw std::logic_error("the power-up pictures were made with " +
                                   font_name(made.face, made.size) + ", not " +
                                   font_name(letter_font.path(), letter_font.size()));
        }
        return;
    }
    for (const PowerUpKind kind : POWERUP_KINDS) {
        made.pictures.at(static_cast<std::size_t>(kind)) =
            Picture::seal(draw_powerup(kind, letter_font));
    }
    made.drawn = true;
    made.face = letter_font.path();
    made.size = letter_font.size();
}

const Picture& PowerUp::picture(PowerUpKind kind) {
    const PowerUpPictures& made = made_pictures();
    if (!made.drawn) {
        throw std::logic_error("a power-up picture was asked for before the pictures were made");
    }
    return made.pictures.at(static_cast<std::size_t>(kind));
}

PowerUp::PowerUp(int x, int y, PowerUpKind kind)
    : Sprite(picture(kind), Rect{0, 0, SIZE, SIZE}), kind(kind) {
    rect.set_center(x, y);
}

void PowerUp::update() {
    rect.y += speed;
    if (rect.top() > SCREEN_HEIGHT) {
        kill();
    }
}
