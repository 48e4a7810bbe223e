// The picture in a window of another size: where it lies, and the window, painted
// whole or only where frames changed it, pixel for pixel one stretch of the whole
// picture made without the scaler (whole_stretch), crisp blocks at whole multiples
// included; what a change reaches, and nearby places presented as one.

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "WholeStretch.h"
#include "base/Random.h"
#include "base/constants.h"
#include "platform/WindowScaler.h"
#include "system/PlatformError.h"

namespace {

// A picture of noise, so that every pixel of the window depends on its own few.
Surface noise_picture(std::uint64_t seed, int width = SCREEN_WIDTH, int height = SCREEN_HEIGHT) {
    Surface picture(width, height, Surface::Alpha::Opaque);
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

bool same_colour(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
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

// The window sizes the scaler is compared at with the whole stretch: smooth ones
// above and below the picture's size, odd ones, far too wide and far too tall (a
// sliver of picture between long bars), too small to show anything, and whole
// multiples up to 9 ×, where a rounded step would drift a block by a pixel.
constexpr std::pair<int, int> SIZES[] = {
    {1920, 1080}, {1000, 700}, {640, 480}, {799, 599}, {801, 601},   {3000, 100},
    {100, 3000},  {1, 1},      {7, 5},     {333, 250}, {1600, 1200}, {2410, 1800},
};
constexpr std::pair<int, int> NINE_TIMES{SCREEN_WIDTH * 9, SCREEN_HEIGHT * 9};

// A picture of noise with sharp-edged blocks of black and white over it, so that
// every window pixel depends on its own few and the filter's edges show.
Surface test_picture(std::uint64_t seed, int width = SCREEN_WIDTH, int height = SCREEN_HEIGHT) {
    Surface picture = noise_picture(seed, width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if ((x / 17 + y / 13) % 3 == 0) {
                const std::uint8_t v = (x / 17) % 2 == 0 ? 255 : 0;
                picture.set_pixel(x, y, Color{v, v, v});
            }
        }
    }
    return picture;
}

// The window painted whole is one stretch of the whole picture, at every size.
TEST(WindowScaler, TheWholeWindowIsOneStretchOfTheWholePicture) {
    const Surface picture = test_picture(3);
    std::vector<std::pair<int, int>> sizes(std::begin(SIZES), std::end(SIZES));
    sizes.push_back(NINE_TIMES);
    for (auto [w, h] : sizes) {
        Surface window = whole_stretch(picture, w, h);
        window.fill(Color{200, 10, 10});  // nothing of this may be left
        WindowScaler(SCREEN_WIDTH, SCREEN_HEIGHT, w, h).scale_whole(picture, window);
        EXPECT_EQ(window_difference(window.sdl(), whole_stretch(picture, w, h)), "")
            << w << "x" << h;
    }
}

// pixman's fast nearest scaler steps by a rounded 1/k. At some multiples neither
// rounding keeps every block of a line whole (an 800-pixel line at 12 × and 19 ×):
// there the scale is a projective divide. A picture two pixels tall keeps the
// window small.
TEST(WindowScaler, BlocksStaySquareAtMultiplesARoundedStepWouldDrift) {
    const Surface picture = test_picture(8, SCREEN_WIDTH, 2);
    for (int k : {9, 11, 12, 19}) {
        const int w = SCREEN_WIDTH * k;
        const int h = 2 * k;
        WindowScaler scaler(SCREEN_WIDTH, 2, w, h);
        ASSERT_TRUE(scaler.crisp()) << k;
        Surface window = whole_stretch(picture, w, h);
        window.fill(Color{200, 10, 10});
        scaler.scale_whole(picture, window);
        EXPECT_EQ(window_difference(window.sdl(), whole_stretch(picture, w, h)), "") << k << " x";
        // A place scaled alone gives the same blocks.
        const Rect one[] = {{517, 1, 3, 1}};
        std::vector<Rect> presented;
        window.fill(Color{200, 10, 10});
        scaler.scale_changed(picture, window, one, presented);
        ASSERT_EQ(presented.size(), 1u);
        EXPECT_EQ(presented[0], (Rect{517 * k, k, 3 * k, k})) << k << " x";
        const Surface want = whole_stretch(picture, w, h);
        for (int x = presented[0].x; x < presented[0].right(); ++x) {
            ASSERT_TRUE(same_colour(window.pixel(x, k), want.pixel(x, k))) << k << " x at " << x;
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

// Scaling only what changed, frame after frame and through sizes changed in
// between (the picture changing on all the while), leaves the window exactly the
// whole stretch of the picture, and what it says it presented holds every window
// pixel that changed.
TEST(WindowScaler, ScalingOnlyWhatChangedLeavesTheWholeStretchEveryFrame) {
    Surface picture = test_picture(11);
    Random random(17);
    std::vector<std::pair<int, int>> sizes(std::begin(SIZES), std::end(SIZES));
    sizes.push_back(NINE_TIMES);
    sizes.push_back({1920, 1080});
    for (auto [w, h] : sizes) {
        Surface window(w, h, Surface::Alpha::Opaque);
        WindowScaler scaler(SCREEN_WIDTH, SCREEN_HEIGHT, w, h);
        scaler.scale_whole(picture, window);
        std::vector<Rect> presented;
        const int frames = w * h > 10'000'000 ? 6 : 30;
        for (int frame = 0; frame < frames; ++frame) {
            const auto places = changed_places(random);
            scribble(picture, places, random);
            Surface before(w, h, Surface::Alpha::Opaque);
            before.blit(window, 0, 0);
            scaler.scale_changed(picture, window, places, presented);
            const Surface expected = whole_stretch(picture, w, h);
            ASSERT_EQ(window_difference(window.sdl(), expected), "")
                << w << "x" << h << " frame " << frame;
            // Whatever changed lies in a presented place.
            for (const Rect& place : presented) {
                before.set_clip(place);
                before.blit(window, 0, 0);
            }
            before.clear_clip();
            ASSERT_EQ(window_difference(before.sdl(), expected), "")
                << w << "x" << h << " frame " << frame << ": a change was not presented";
        }
    }
}

// What a change reaches is no more than the window pixels it can change: one
// changed picture pixel among noise changes every window pixel whose filter gives it
// any weight, and the reach is those pixels' bounds, or one more where the filter
// reads a pixel it gives no weight.
TEST(WindowScaler, AChangeReachesOnlyTheWindowPixelsItCanChange) {
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1000, 700}, std::pair{640, 480},
                        std::pair{799, 599}, std::pair{1600, 1200}, std::pair{3000, 100}}) {
        const WindowScaler scaler(SCREEN_WIDTH, SCREEN_HEIGHT, w, h);
        Surface picture = test_picture(21);
        for (const Rect pixel :
             {Rect{400, 300, 1, 1}, Rect{0, 0, 1, 1}, Rect{799, 599, 1, 1}, Rect{123, 457, 1, 1}}) {
            const Surface before = whole_stretch(picture, w, h);
            const Color was = picture.pixel(pixel.x, pixel.y);
            picture.set_pixel(pixel.x, pixel.y,
                              Color{static_cast<std::uint8_t>(255 - was.r),
                                    static_cast<std::uint8_t>(255 - was.g),
                                    static_cast<std::uint8_t>(255 - was.b)});
            const Surface after = whole_stretch(picture, w, h);
            int x0 = w;
            int y0 = h;
            int x1 = 0;
            int y1 = 0;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    if (!same_colour(before.pixel(x, y), after.pixel(x, y))) {
                        x0 = std::min(x0, x);
                        y0 = std::min(y0, y);
                        x1 = std::max(x1, x + 1);
                        y1 = std::max(y1, y + 1);
                    }
                }
            }
            if (x0 >= x1) {
                continue;  // scaled down, a pixel may fall between the filter's reads
            }
            const Rect reach = scaler.reach(pixel);
            const std::string where = std::to_string(w) + "x" + std::to_string(h) + " pixel " +
                                      std::to_string(pixel.x) + "," + std::to_string(pixel.y);
            EXPECT_LE(reach.x, x0) << where;
            EXPECT_LE(reach.y, y0) << where;
            EXPECT_GE(reach.right(), x1) << where;
            EXPECT_GE(reach.bottom(), y1) << where;
            EXPECT_GE(reach.x, x0 - 1) << where;
            EXPECT_GE(reach.y, y0 - 1) << where;
            EXPECT_LE(reach.right(), x1 + 1) << where;
            EXPECT_LE(reach.bottom(), y1 + 1) << where;
        }
    }
}

struct JoinCase {
    const char* name;
    std::vector<Rect> changed;
    std::size_t presented;
};

// Nearby places go to the display as one when that costs fewer pixels than another
// request; far ones, or ones whose joined place would be mostly empty, stay apart.
TEST(WindowScaler, NearbyPlacesArePresentedAsOne) {
    const JoinCase cases[] = {
        {"two stars side by side", {{100, 100, 2, 2}, {106, 101, 2, 2}}, 1},
        {"two stars far apart", {{100, 100, 2, 2}, {500, 400, 2, 2}}, 2},
        {"one place inside another", {{100, 100, 60, 40}, {120, 110, 3, 3}}, 1},
        {"a row of stars, each near the next",
         {{10, 50, 1, 1}, {20, 50, 1, 1}, {30, 50, 1, 1}, {40, 50, 1, 1}, {50, 50, 1, 1}},
         1},
        {"a long row over a tall column", {{0, 0, 700, 4}, {690, 10, 4, 500}}, 2},
    };
    const Surface picture = test_picture(4);
    Surface window(1920, 1080, Surface::Alpha::Opaque);
    WindowScaler scaler(SCREEN_WIDTH, SCREEN_HEIGHT, 1920, 1080);
    std::vector<Rect> presented;
    for (const JoinCase& c : cases) {
        scaler.scale_changed(picture, window, c.changed, presented);
        EXPECT_EQ(presented.size(), c.presented) << c.name;
        long reached = 0;
        for (const Rect& place : c.changed) {
            const Rect r = scaler.reach(place);
            reached += static_cast<long>(r.w) * r.h;
        }
        long handed = 0;
        for (const Rect& place : presented) {
            handed += static_cast<long>(place.w) * place.h;
        }
        const auto joins = static_cast<long>(c.changed.size() - presented.size());
        EXPECT_LE(handed, reached + joins * WindowScaler::JOIN_PIXELS) << c.name;
    }
}

TEST(WindowScaler, PlacesOffThePictureScaleNothing) {
    const Surface picture = noise_picture(5);
    Surface window(1000, 700, Surface::Alpha::Opaque);
    WindowScaler scaler(SCREEN_WIDTH, SCREEN_HEIGHT, 1000, 700);
    std::vector<Rect> presented{{1, 2, 3, 4}};
    const Rect off[] = {{-50, -50, 40, 40}, {SCREEN_WIDTH + 2, 10, 5, 5}, {10, 10, 0, 5}};
    scaler.scale_changed(picture, window, off, presented);
    EXPECT_TRUE(presented.empty());
}

// A window or picture of another size than the scaler was made for cannot be shown
// right, scaled or not: it is an error naming both sizes, never a frame left unshown.
TEST(WindowScaler, SurfacesOfOtherSizesAreAnErrorNamingTheSizes) {
    const Surface picture = noise_picture(6);
    Surface window(1000, 700, Surface::Alpha::Opaque);
    Surface other(640, 480, Surface::Alpha::Opaque);
    const Surface small_picture = noise_picture(7, 320, 240);
    WindowScaler scaler(SCREEN_WIDTH, SCREEN_HEIGHT, 1000, 700);
    const Rect some[] = {{10, 10, 5, 5}};
    std::vector<Rect> presented;
    struct Case {
        const char* name;
        const Surface& picture;
        Surface& window;
        bool whole;
        const char* said;
    };
    const Case cases[] = {
        {"changed places, another window", picture, other, false, "into a 640 x 480 window"},
        {"whole, another window", picture, other, true, "into a 640 x 480 window"},
        {"changed places, another picture", small_picture, window, false, "a 320 x 240 picture"},
        {"whole, another picture", small_picture, window, true, "a 320 x 240 picture"},
    };
    for (const Case& c : cases) {
        try {
            if (c.whole) {
                scaler.scale_whole(c.picture, c.window);
            } else {
                scaler.scale_changed(c.picture, c.window, some, presented);
            }
            ADD_FAILURE() << c.name << ": no error";
        } catch (const PlatformError& error) {
            const std::string said = error.what();
            EXPECT_NE(said.find(c.said), std::string::npos) << c.name << ": " << said;
            EXPECT_NE(said.find("made for a " + std::to_string(SCREEN_WIDTH) + " x " +
                                std::to_string(SCREEN_HEIGHT) + " one in a 1000 x 700 one"),
                      std::string::npos)
                << c.name << ": " << said;
        }
    }
}

}  // namespace
