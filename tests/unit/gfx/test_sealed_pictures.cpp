// A sealed picture is final: every sprite of a kind shows it and the frame canvas
// takes it as unchanged wherever it stands still, so drawing on it would change all
// of those sprites at once and leave stale pixels on the screen. Nothing shown by a
// sprite or read from the game's screen can be handed to a drawing call, and a
// drawing call that reaches a sealed image anyway stops the game, saying so.

#include <gtest/gtest.h>

#include <array>
#include <type_traits>
#include <utility>

#include "GameHarness.h"
#include "gfx/Draw.h"

namespace {

// A picture reached read-only (as every sprite's is, through Picture) hands out SDL's
// handle read-only too, so no SDL call can draw on a sealed image past the check.
static_assert(std::is_same_v<decltype(std::declval<const Surface&>().sdl()), const SDL_Surface*>);
static_assert(std::is_same_v<decltype(std::declval<const Picture&>().sdl()), const SDL_Surface*>);
static_assert(std::is_same_v<decltype(std::declval<Surface&>().sdl()), SDL_Surface*>);

// Whether a drawing call takes the target: the primitives and the image's own
// fills, pixel writes and blits.
template <class T>
concept drawable_on = requires(T&& target, const Surface& dot) {
    draw::fill_rect(target, Rect{0, 0, 1, 1}, RED);
    target.fill(RED);
    target.set_pixel(0, 0, RED);
    target.blit(dot, 0, 0);
};

static_assert(drawable_on<Surface&>, "the check can tell a surface that may be drawn on");
static_assert(!drawable_on<const Surface&>);
static_assert(!drawable_on<decltype((std::declval<Sprite&>().image))>,
              "a sprite's picture is shared by every sprite of its kind");
static_assert(!drawable_on<decltype(std::declval<const SpritePictures&>().alien(0, 0))>);
static_assert(!drawable_on<decltype(std::declval<const Picture&>().image())>);
static_assert(!drawable_on<decltype(std::declval<Game&>().surface())>,
              "the screen is drawn on through the view's canvas only");

struct Drawing {
    const char* name;
    void (*draw)(Surface& target);
};

const std::array<Drawing, 12> DRAWINGS{{
    {"fill", [](Surface& s) { s.fill(RED); }},
    {"set_pixel", [](Surface& s) { s.set_pixel(1, 1, RED); }},
    {"blit onto",
     [](Surface& s) {
         Surface dot(1, 1, Surface::Alpha::Opaque);
         s.blit(dot, 1, 1);
     }},
    {"fill_rect",
     [](Surface& s) {
         draw::fill_rect(s, {1, 1, 2, 2}, RED);
     }},
    {"rect_outline",
     [](Surface& s) {
         draw::rect_outline(s, {0, 0, 6, 6}, RED, 1);
     }},
    {"fill_circle", [](Surface& s) { draw::fill_circle(s, 3, 3, 2, RED); }},
    {"fill_ellipse",
     [](Surface& s) {
         draw::fill_ellipse(s, {0, 0, 6, 4}, RED);
     }},
    {"ellipse_outline",
     [](Surface& s) {
         draw::ellipse_outline(s, {0, 0, 6, 4}, RED, 1);
     }},
    {"line",
     [](Surface& s) {
         draw::line(s, {0, 0}, {5, 5}, RED, 1);
     }},
    {"polyline",
     [](Surface& s) {
         const std::array<draw::Point, 3> points{{{0, 0}, {5, 0}, {5, 5}}};
         draw::polyline(s, points, RED, 1);
     }},
    {"polygon_outline",
     [](Surface& s) {
         const std::array<draw::Point, 3> points{{{0, 0}, {5, 0}, {5, 5}}};
         draw::polygon_outline(s, points, RED, 1);
     }},
    {"hline", [](Surface& s) { draw::hline(s, 0, 6, 2, RED); }},
}};

TEST(SealedPictureDeathTest, EveryDrawingCallOnASealedImageStopsTheGameSayingSo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Drawing& drawing : DRAWINGS) {
        SCOPED_TRACE(drawing.name);
        Surface sealed(6, 6);
        sealed.seal_content_bounds();
        EXPECT_DEATH(drawing.draw(sealed), "^kryndal: drawing on a sealed 6 x 6 picture");
        // The same call on an image still being made draws as ever.
        Surface open(6, 6);
        drawing.draw(open);
        bool drawn = false;
        for (int y = 0; y < open.height(); ++y) {
            for (int x = 0; x < open.width(); ++x) {
                drawn = drawn || open.pixel(x, y).a != 0;
            }
        }
        EXPECT_TRUE(drawn);
    }
}

TEST(SealedPictureDeathTest, DrawingOnOneAliensPictureByForceStopsTheGame) {
    // Even past the type, through a cast: every alien of the type shows this picture.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GameHarness h;
    Surface& forced = const_cast<Surface&>(h.pictures().alien(1, 0).image());
    EXPECT_DEATH(draw::fill_rect(forced, {0, 0, 4, 4}, RED), "^kryndal: drawing on a sealed");
}

TEST(SealedPicture, EveryKindsPictureIsSealedAndOnlyTheShieldedCannonDrawsItsOwn) {
    GameHarness h;
    Random& random = h.random();
    const SpritePictures& book = h.pictures();
    const std::array<std::pair<const char*, Picture>, 8> pictures{{
        {"alien", Alien(book, 0, 0, 2).image},
        {"shot", Bullet(book, 100, 100, -10, GREEN).image},
        {"spread", Bullet(book, 100, 100, -10, YELLOW, 20).image},
        {"block", ShieldPart(book, 0, 0).image},
        {"ship", MysteryShip(book, random).image},
        {"debris", Particle(book, 10, 10, RED, random).image},
        {"power-up", PowerUp(book, 10, 10, PowerUpKind::Shield).image},
        {"cannon", h->player->image},
    }};
    for (const auto& [name, picture] : pictures) {
        EXPECT_NE(picture.sealed_id(), 0u) << name;
    }
    h->player->is_shielded = true;
    h->player->update();
    EXPECT_EQ(h->player->image.sealed_id(), 0u);
    EXPECT_TRUE(h->player->image.shows(h->player->shielded_picture()));
}

}  // namespace
