// The picture in a window of another size: where it lies, crisp blocks at whole
// multiples, black bars, and scaling only what changed giving exactly the window
// scaling everything gives.

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "base/Random.h"
#include "base/constants.h"
#include "platform/WindowScaler.h"

namespace {

// A picture of noise, so that every pixel of the window depends on its own few.
Surface noise_picture(std::uint64_t seed) {
    Surface picture(SCREEN_WIDTH, SCREEN_HEIGHT, Surface::Alpha::Opaque);
    Random random(seed);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.set_pixel(x, y,
                              Color{static_cast<std::uint8_t>(random.integer(0, 255)),
                                    static_cast<std::uint8_t>(random.integer(0, 255)),
                                    static_cast<std::uint8_t>(random.integer(0, 255))});
        }
    }
    return picture;
}

// The bars around the picture: no light at all.
constexpr Color BAR{0, 0, 0};

bool same_colour(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The first window pixel where two windows of one format differ, as "x,y", or
// empty. The top byte of a window pixel is padding.
std::string first_difference(const Surface& a, const Surface& b) {
    if (a.width() != b.width() || a.height() != b.height()) {
        return "the sizes";
    }
    const SDL_Surface* sa = a.sdl();
    const SDL_Surface* sb = b.sdl();
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(sa->pixels) + y * sa->pitch);
        const auto* rb =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(sb->pixels) + y * sb->pitch);
        for (int x = 0; x < a.width(); ++x) {
            if (((ra[x] ^ rb[x]) & 0x00ffffff) != 0) {
                return std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    return {};
}

struct FitCase {
    int width;
    int height;
    Rect target;
    bool crisp;
};

TEST(WindowScaler, FitsThePictureWholeCentredWithItsAspectKept) {
    const FitCase cases[] = {
        {800, 600, {0, 0, 800, 600}, true},
        {1600, 1200, {0, 0, 1600, 1200}, true},
        {2400, 1800, {0, 0, 2400, 1800}, true},
        {1610, 1200, {5, 0, 1600, 1200}, true},
        {801, 600, {0, 0, 800, 600}, true},
        {1920, 1080, {240, 0, 1440, 1080}, false},
        {1000, 700, {33, 0, 933, 700}, false},
        {1000, 1000, {0, 125, 1000, 750}, false},
        {640, 480, {0, 0, 640, 480}, false},
        {320, 100, {93, 0, 133, 100}, false},
        {1, 1, {}, false},
        {0, 0, {}, false},
    };
    for (const auto& c : cases) {
        const WindowScaler scaler(SCREEN_WIDTH, SCREEN_HEIGHT, c.width, c.height);
        EXPECT_EQ(scaler.target(), c.target) << c.width << "x" << c.height;
        EXPECT_EQ(scaler.crisp(), c.crisp) << c.width << "x" << c.height;
    }
}

TEST(WindowScaler, WholeMultiplesShowEachPixelAsASquareBlock) {
    const Surface picture = noise_picture(3);
    for (int k : {1, 2, 3}) {
        const Surface window =
            WindowScaler::whole_window(picture, SCREEN_WIDTH * k + 10, SCREEN_HEIGHT * k);
        for (int y = 0; y < SCREEN_HEIGHT; y += 7) {
            for (int x = 0; x < SCREEN_WIDTH; x += 5) {
                for (int j = 0; j < k; ++j) {
                    for (int i = 0; i < k; ++i) {
                        ASSERT_TRUE(same_colour(window.pixel(5 + x * k + i, y * k + j),
                                                picture.pixel(x, y)))
                            << "x" << k << " at picture " << x << "," << y;
                    }
                }
            }
        }
        for (int y = 0; y < window.height(); y += 13) {
            EXPECT_TRUE(same_colour(window.pixel(0, y), BAR)) << "left bar, x" << k;
            EXPECT_TRUE(same_colour(window.pixel(window.width() - 1, y), BAR)) << "right bar";
        }
    }
}

TEST(WindowScaler, SmoothSizesKeepAPlainPictureAndBlackBars) {
    Surface picture(SCREEN_WIDTH, SCREEN_HEIGHT, Surface::Alpha::Opaque);
    const Color plain{40, 160, 220};
    picture.fill(plain);
    for (auto [w, h] :
         {std::pair{1920, 1080}, std::pair{1000, 1000}, std::pair{640, 480}, std::pair{333, 250}}) {
        const Surface window = WindowScaler::whole_window(picture, w, h);
        const Rect t = WindowScaler(SCREEN_WIDTH, SCREEN_HEIGHT, w, h).target();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool inside = x >= t.x && x < t.right() && y >= t.y && y < t.bottom();
                ASSERT_TRUE(same_colour(window.pixel(x, y), inside ? plain : BAR))
                    << w << "x" << h << " at " << x << "," << y;
            }
        }
    }
}

// Places of a picture changed the way frames change it: small things here and
// there, now and then a large one, some at the picture's edges.
std::vector<Rect> changed_places(Random& random) {
    std::vector<Rect> places;
    const int count = random.integer(0, 12);
    for (int i = 0; i < count; ++i) {
        const int w = random.integer(1, random.integer(0, 9) == 0 ? 300 : 12);
        const int h = random.integer(1, 20);
        places.push_back(
            {random.integer(-5, SCREEN_WIDTH - 1), random.integer(-5, SCREEN_HEIGHT - 1), w, h});
    }
    return places;
}

void scribble(Surface& picture, const std::vector<Rect>& places, Random& random) {
    for (const Rect& place : places) {
        for (int y = place.y; y < place.bottom(); ++y) {
            for (int x = place.x; x < place.right(); ++x) {
                picture.set_pixel(x, y,
                                  Color{static_cast<std::uint8_t>(random.integer(0, 255)),
                                        static_cast<std::uint8_t>(random.integer(0, 255)), 0});
            }
        }
    }
}

// Scaling only what changed, frame after frame, leaves the window exactly as scaling
// everything would, and what it says it presented holds every window pixel that
// changed.
TEST(WindowScaler, ScalingOnlyWhatChangedGivesTheWholeScaleExactly) {
    for (auto [w, h] : {std::pair{1600, 1200}, std::pair{1000, 700}, std::pair{640, 480},
                        std::pair{1920, 1080}, std::pair{801, 600}, std::pair{333, 250}}) {
        Surface picture = noise_picture(11);
        Surface window = WindowScaler::whole_window(picture, w, h);
        WindowScaler scaler(SCREEN_WIDTH, SCREEN_HEIGHT, w, h);
        Random random(static_cast<std::uint64_t>(w * 7 + h));
        std::vector<Rect> presented;
        for (int frame = 0; frame < 40; ++frame) {
            const auto places = changed_places(random);
            scribble(picture, places, random);
            Surface before = WindowScaler::whole_window(picture, w, h);
            before.blit(window, 0, 0);
            scaler.scale_changed(picture, window, places, presented);
            const Surface expected = WindowScaler::whole_window(picture, w, h);
            const std::string differs = first_difference(window, expected);
            ASSERT_TRUE(differs.empty())
                << w << "x" << h << " frame " << frame << " at " << differs;
            // Whatever changed lies in a presented place.
            for (const Rect& place : presented) {
                before.set_clip(place);
                before.blit(window, 0, 0);
            }
            before.clear_clip();
            ASSERT_TRUE(first_difference(before, expected).empty())
                << w << "x" << h << " frame " << frame << ": a change was not presented";
        }
    }
}

TEST(WindowScaler, PlacesOffThePictureScaleNothing) {
    const Surface picture = noise_picture(5);
    Surface window = WindowScaler::whole_window(picture, 1000, 700);
    WindowScaler scaler(SCREEN_WIDTH, SCREEN_HEIGHT, 1000, 700);
    std::vector<Rect> presented{{1, 2, 3, 4}};
    const Rect off[] = {{-50, -50, 40, 40}, {SCREEN_WIDTH + 2, 10, 5, 5}, {10, 10, 0, 5}};
    scaler.scale_changed(picture, window, off, presented);
    EXPECT_TRUE(presented.empty());
    // A surface of another size than the scaler was made for is left alone.
    Surface other(640, 480, Surface::Alpha::Opaque);
    const Rect some[] = {{10, 10, 5, 5}};
    scaler.scale_changed(picture, other, some, presented);
    EXPECT_TRUE(presented.empty());
}

}  // namespace
