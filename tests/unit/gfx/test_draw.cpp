// Pixel checks of the drawing primitives: shapes, widths, clipping, alpha written
// as given, and the rotation of a shot.

#include <gtest/gtest.h>

#include <SDL.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "gfx/Draw.h"

namespace {

constexpr Color INK{200, 50, 255};

bool inked(const Surface& s, int x, int y) {
    return s.pixel(x, y) == INK;
}

// Columns drawn in INK on row y, as a string of '#' and '.', for readable failures.
std::string row_of(const Surface& s, int y) {
    std::string out;
    for (int x = 0; x < s.width(); ++x) {
        out += inked(s, x, y) ? '#' : '.';
    }
    return out;
}

int count_inked(const Surface& s) {
    int n = 0;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            n += inked(s, x, y) ? 1 : 0;
        }
    }
    return n;
}

TEST(FillRect, RoundedCornersStayTransparentAndTheRestIsFilled) {
    Surface s(40, 30);
    draw::fill_rect(s, Rect{10, 10, 20, 12}, INK, 4);
    // The corner pixels and their neighbours along the edges are cut off ...
    for (auto [x, y] : {std::pair{10, 10},
                        {11, 10},
                        {10, 11},
                        {29, 10},
                        {28, 10},
                        {10, 21},
                        {29, 21},
                        {29, 20}}) {
        EXPECT_EQ(s.pixel(x, y), TRANSPARENT) << x << "," << y;
    }
    // ... while the middle of every edge and the whole inside are filled.
    for (auto [x, y] : {std::pair{20, 10}, {20, 21}, {10, 16}, {29, 16}, {12, 10}, {11, 11}}) {
        EXPECT_TRUE(inked(s, x, y)) << x << "," << y;
    }
    for (int y = 14; y < 18; ++y) {
        EXPECT_EQ(row_of(s, y), std::string(10, '.') + std::string(20, '#') + std::string(10, '.'));
    }
    // Nothing outside the rectangle.
    EXPECT_EQ(s.pixel(9, 16), TRANSPARENT);
    EXPECT_EQ(s.pixel(30, 16), TRANSPARENT);
    EXPECT_EQ(s.pixel(20, 9), TRANSPARENT);
    EXPECT_EQ(s.pixel(20, 22), TRANSPARENT);
}

TEST(FillRect, NoRadiusIsAPlainRectangleAndAHugeRadiusIsHeldToHalfTheSide) {
    Surface plain(20, 20);
    draw::fill_rect(plain, Rect{2, 3, 10, 6}, INK);
    EXPECT_EQ(count_inked(plain), 60);
    EXPECT_TRUE(inked(plain, 2, 3));
    EXPECT_TRUE(inked(plain, 11, 8));

    Surface held(20, 20);
    Surface half(20, 20);
    draw::fill_rect(held, Rect{2, 3, 10, 6}, INK, 1000);
    draw::fill_rect(half, Rect{2, 3, 10, 6}, INK, 3);
    for (int y = 0; y < 20; ++y) {
        EXPECT_EQ(row_of(held, y), row_of(half, y)) << "row " << y;
    }
    EXPECT_EQ(held.pixel(2, 3), TRANSPARENT);
    EXPECT_TRUE(inked(held, 6, 5));
}

// Long rows are filled in stretches of doubling length: every width, around each
// doubling and the screen's own, fills exactly its pixels, from any start.
TEST(FillRect, LongRowsFillExactlyTheirPixels) {
    for (const int width : {1, 31, 32, 33, 63, 64, 65, 127, 128, 129, 500, 797, 800}) {
        for (const int left : {0, 1, 3}) {
            SCOPED_TRACE(std::to_string(width) + " from " + std::to_string(left));
            Surface s(left + width + 2, 3);
            draw::fill_rect(s, Rect{left, 1, width, 1}, INK);
            const std::string expected = std::string(static_cast<std::size_t>(left), '.') +
                                         std::string(static_cast<std::size_t>(width), '#') + "..";
            EXPECT_EQ(row_of(s, 1), expected);
            EXPECT_EQ(count_inked(s), width);
        }
    }
}

TEST(RectOutline, IsExactlyWidthPixelsThickOnEverySide) {
    Surface s(30, 30);
    s.fill(BLUE);
    draw::rect_outline(s, Rect{5, 5, 20, 16}, INK, 2);
    // Depth 0 and 1 inside each edge are drawn, depth 2 is not.
    for (int d = 0; d < 3; ++d) {
        const bool drawn = d < 2;
        EXPECT_EQ(inked(s, 5 + d, 12), drawn) << "left depth " << d;
        EXPECT_EQ(inked(s, 24 - d, 12), drawn) << "right depth " << d;
        EXPECT_EQ(inked(s, 15, 5 + d), drawn) << "top depth " << d;
        EXPECT_EQ(inked(s, 15, 20 - d), drawn) << "bottom depth " << d;
    }
    EXPECT_TRUE(inked(s, 5, 5));  // square corners are drawn
    EXPECT_EQ(s.pixel(4, 12), BLUE);
    EXPECT_EQ(s.pixel(15, 12), BLUE);
}

TEST(RectOutline, RoundedBoxOverItsFillKeepsCornersAndInside) {
    // The end screen's box: filled with radius 10, then outlined 2 wide with radius 10.
    constexpr Color BOX{20, 20, 40};
    Surface s(120, 80);
    draw::fill_rect(s, Rect{10, 10, 100, 60}, BOX, 10);
    draw::rect_outline(s, Rect{10, 10, 100, 60}, INK, 2, 10);
    EXPECT_EQ(s.pixel(10, 10), TRANSPARENT);
    EXPECT_EQ(s.pixel(109, 69), TRANSPARENT);
    EXPECT_EQ(s.pixel(60, 40), BOX);
    for (int d = 0; d < 3; ++d) {
        EXPECT_EQ(inked(s, 10 + d, 40), d < 2) << "left depth " << d;
        EXPECT_EQ(inked(s, 60, 69 - d), d < 2) << "bottom depth " << d;
    }
    // The outline covers the fill's rounded edge: no fill pixel is left outside it
    // along the diagonal of a corner.
    bool met_outline = false;
    for (int d = 0; d < 10; ++d) {
        const Color c = s.pixel(10 + d, 10 + d);
        if (c == INK) {
            met_outline = true;
        } else if (!met_outline) {
            EXPECT_EQ(c, TRANSPARENT) << "diagonal " << d;
        }
    }
    EXPECT_TRUE(met_outline);
}

TEST(FillCircle, RadiusTwoIsAFivePixelDisc) {
    Surface s(9, 9);
    draw::fill_circle(s, 4, 4, 2, INK);
    EXPECT_EQ(row_of(s, 1), ".........");
    EXPECT_EQ(row_of(s, 2), "...###...");
    EXPECT_EQ(row_of(s, 3), "..#####..");
    EXPECT_EQ(row_of(s, 4), "..#####..");
    EXPECT_EQ(row_of(s, 5), "..#####..");
    EXPECT_EQ(row_of(s, 6), "...###...");
    EXPECT_EQ(row_of(s, 7), ".........");
}

TEST(Ellipse, FilledTouchesEveryEdgeOfItsRectAndLeavesTheCornersOut) {
    Surface s(50, 40);
    draw::fill_ellipse(s, Rect{5, 5, 30, 15}, INK);
    EXPECT_TRUE(inked(s, 5, 12));
    EXPECT_TRUE(inked(s, 34, 12));
    EXPECT_TRUE(inked(s, 20, 5));
    EXPECT_TRUE(inked(s, 20, 19));
    EXPECT_TRUE(inked(s, 20, 12));
    for (auto [x, y] :
         {std::pair{5, 5}, {34, 5}, {5, 19}, {34, 19}, {4, 12}, {35, 12}, {20, 4}, {20, 20}}) {
        EXPECT_FALSE(inked(s, x, y)) << x << "," << y;
    }
    // Left and right halves mirror each other.
    for (int y = 5; y < 20; ++y) {
        const std::string r = row_of(s, y).substr(5, 30);
        EXPECT_EQ(r, std::string(r.rbegin(), r.rend())) << "row " << y;
    }
}

TEST(Ellipse, ShieldRingIsTwoPixelsInsideTheWholeImage) {
    Surface s(50, 35);
    draw::ellipse_outline(s, Rect{0, 0, 50, 35}, INK, 2);
    EXPECT_EQ(row_of(s, 17).substr(0, 3), "##.");
    EXPECT_EQ(row_of(s, 17).substr(47), ".##");
    for (int d = 0; d < 3; ++d) {
        EXPECT_EQ(inked(s, 25, d), d < 2) << "top depth " << d;
        EXPECT_EQ(inked(s, 25, 34 - d), d < 2) << "bottom depth " << d;
    }
    EXPECT_FALSE(inked(s, 0, 0));
    EXPECT_FALSE(inked(s, 25, 17));
    // The ring is closed: every row it crosses has a pixel on each side.
    for (int y = 0; y < 35; ++y) {
        const std::string r = row_of(s, y);
        EXPECT_NE(r.find('#'), std::string::npos) << "row " << y;
    }
}

// Each row of a line is one run of pixels, and each run touches the next, so the
// stroke has no holes; returns the run widths.
std::vector<int> expect_solid_rows(const Surface& s, int y0, int y1) {
    std::vector<int> widths;
    int prev_first = -1;
    int prev_last = -1;
    for (int y = y0; y <= y1; ++y) {
        const std::string r = row_of(s, y);
        const auto first = static_cast<int>(r.find('#'));
        const auto last = static_cast<int>(r.rfind('#'));
        EXPECT_GE(first, 0) << "row " << y << " is empty";
        if (first < 0) {
            return widths;
        }
        EXPECT_EQ(r.substr(first, last - first + 1), std::string(last - first + 1, '#'))
            << "row " << y << " has a hole: " << r;
        if (prev_first >= 0) {
            EXPECT_TRUE(first <= prev_last + 1 && prev_first <= last + 1)
                << "rows " << y - 1 << " and " << y << " do not touch";
        }
        prev_first = first;
        prev_last = last;
        widths.push_back(last - first + 1);
    }
    return widths;
}

TEST(Line, ThreeWideLegOfAnAlienIsASolidStroke) {
    Surface s(42, 32);
    draw::line(s, {17, 17}, {12, 28}, INK, 3);
    for (int w : expect_solid_rows(s, 17, 28)) {
        EXPECT_GE(w, 3);
    }
    EXPECT_EQ(row_of(s, 16).find('#'), std::string::npos);
    EXPECT_EQ(row_of(s, 29).find('#'), std::string::npos);
    // Every point of the segment falls on a drawn pixel.
    for (int i = 0; i <= 100; ++i) {
        const double t = i / 100.0;
        const int x = static_cast<int>(std::lround(17 - 5 * t));
        const int y = static_cast<int>(std::lround(17 + 11 * t));
        EXPECT_TRUE(inked(s, x, y)) << x << "," << y;
    }
}

TEST(Line, WidthIsCountedAcrossTheLine) {
    struct Case {
        int width;
        const char* across;  // the column 5 cut through a horizontal line at y 5
    };
    for (const Case& c : {Case{1, ".....#...."}, Case{2, "....##...."}, Case{3, "....###..."}}) {
        Surface s(10, 10);
        draw::line(s, {2, 5}, {7, 5}, INK, c.width);
        std::string column;
        for (int y = 0; y < 10; ++y) {
            column += inked(s, 5, y) ? '#' : '.';
        }
        EXPECT_EQ(column, c.across) << "width " << c.width;
        EXPECT_EQ(row_of(s, 5), "..######..") << "width " << c.width;
    }
}

TEST(Line, PolylineIsOpenAndPolygonOutlineIsClosed) {
    const draw::Point triangle[] = {{2, 2}, {17, 2}, {17, 17}};
    Surface open(20, 20);
    Surface closed(20, 20);
    draw::polyline(open, triangle, INK, 1);
    draw::polygon_outline(closed, triangle, INK, 1);
    EXPECT_TRUE(inked(open, 10, 2));
    EXPECT_TRUE(inked(open, 17, 10));
    EXPECT_FALSE(inked(open, 10, 10));  // the closing edge's middle
    EXPECT_TRUE(inked(closed, 10, 10));
}

TEST(Line, ThickPolylineHasAFullCornerWhereItTurns) {
    // A flat run followed by a steep one: each alone stops short of the outer corner.
    const draw::Point elbow[] = {{2, 10}, {10, 10}, {10, 2}};
    Surface s(14, 14);
    draw::polyline(s, elbow, INK, 3);
    EXPECT_EQ(row_of(s, 11), "..##########..");
    EXPECT_EQ(row_of(s, 9), "..##########..");
    EXPECT_EQ(row_of(s, 5), ".........###..");
    EXPECT_EQ(row_of(s, 12), "..............");
}

TEST(Line, PowerUpHexagonIsClosedAroundAnEmptyMiddle) {
    std::vector<draw::Point> hexagon;
    for (int i = 0; i < 6; ++i) {
        const double a = i * 60.0 * std::acos(-1.0) / 180.0;
        hexagon.push_back({15 + 13 * std::cos(a), 15 + 13 * std::sin(a)});
    }
    Surface s(30, 30);
    draw::polygon_outline(s, hexagon, INK, 2);
    EXPECT_FALSE(inked(s, 15, 15));
    // Walking out from the middle in any of twelve directions meets the outline
    // before leaving the image: there is no gap in it.
    for (int k = 0; k < 12; ++k) {
        const double a = k * 30.0 * std::acos(-1.0) / 180.0;
        bool met = false;
        for (double r = 0; r < 15 && !met; r += 0.25) {
            met = inked(s, static_cast<int>(std::lround(15 + r * std::cos(a))),
                        static_cast<int>(std::lround(15 + r * std::sin(a))));
        }
        EXPECT_TRUE(met) << "direction " << k * 30;
    }
    EXPECT_TRUE(inked(s, 28, 15));
    EXPECT_TRUE(inked(s, 2, 15));
}

TEST(Draw, TranslucentColourReplacesAnOpaquePixel) {
    const Color glass = Color{255, 100, 100}.with_alpha(100);
    struct Case {
        const char* name;
        std::function<void(Surface&)> paint;
        int x;
        int y;
    };
    const draw::Point bend[] = {{2, 2}, {10, 10}, {18, 2}};
    const std::vector<Case> cases = {
        {"fill_rect",
         [&](Surface& s) {
             draw::fill_rect(s, Rect{2, 2, 8, 16}, glass, 4);
         },
         5, 9},
        {"rect_outline",
         [&](Surface& s) {
             draw::rect_outline(s, Rect{2, 2, 16, 16}, glass, 2, 3);
         },
         2, 9},
        {"fill_circle", [&](Surface& s) { draw::fill_circle(s, 10, 10, 3, glass); }, 10, 10},
        {"fill_ellipse",
         [&](Surface& s) {
             draw::fill_ellipse(s, Rect{0, 5, 20, 10}, glass);
         },
         10, 10},
        {"ellipse_outline",
         [&](Surface& s) {
             draw::ellipse_outline(s, Rect{0, 0, 20, 20}, glass, 2);
         },
         0, 10},
        {"line",
         [&](Surface& s) {
             draw::line(s, {0, 10}, {19, 10}, glass, 3);
         },
         7, 11},
        {"polyline", [&](Surface& s) { draw::polyline(s, bend, glass, 3); }, 10, 10},
        {"polygon_outline", [&](Surface& s) { draw::polygon_outline(s, bend, glass, 2); }, 10, 2},
        {"hline", [&](Surface& s) { draw::hline(s, 0, 20, 4, glass); }, 19, 4},
    };
    for (const Case& c : cases) {
        Surface s(20, 20);
        s.fill(GREEN);
        c.paint(s);
        EXPECT_EQ(s.pixel(c.x, c.y), glass) << c.name;
        EXPECT_EQ(s.pixel(19, 19), GREEN) << c.name << " drew where it should not";
    }
}

TEST(Draw, ShapesCrossingTheEdgeAreCutThere) {
    Surface s(10, 10);
    draw::fill_circle(s, 0, 0, 2, INK);
    EXPECT_EQ(row_of(s, 0), "###.......");
    Surface t(10, 10);
    draw::line(t, {-1000, 4}, {1000, 4}, INK, 1);
    EXPECT_EQ(row_of(t, 4), "##########");
    Surface u(10, 10);
    draw::hline(u, -5, 3, 9, INK);
    draw::fill_rect(u, Rect{8, -4, 6, 6}, INK, 2);
    EXPECT_EQ(row_of(u, 9), "###.......");
    EXPECT_EQ(row_of(u, 0), "........##");
}

TEST(Draw, WildArgumentsNeverWriteOutsideTheTarget) {
    // The drawable area is the clip rectangle in the middle; anything drawn beyond it,
    // or a crash, is a fault.
    constexpr int BIG = std::numeric_limits<int>::max();
    constexpr double NOWHERE = std::numeric_limits<double>::quiet_NaN();
    const draw::Point far[] = {{-1e12, -1e12}, {1e12, 3e11}, {25, 25}, {1e300, -1e300}};
    const draw::Point lost[] = {{NOWHERE, 5}, {20, 20}, {INFINITY, 0}};
    const std::vector<std::function<void(Surface&)>> calls = {
        [](Surface& s) {
            draw::fill_rect(s, Rect{-100, -100, 1000, 1000}, INK, 5);
        },
        [](Surface& s) {
            draw::fill_rect(s, Rect{20, 20, -10, -10}, INK);
        },
        [](Surface& s) {
            draw::fill_rect(s, Rect{BIG - 5, BIG - 5, BIG, BIG}, INK, BIG);
        },
        [](Surface& s) {
            draw::fill_rect(s, Rect{-BIG, -BIG, BIG, BIG}, INK, -BIG);
        },
        [](Surface& s) {
            draw::rect_outline(s, Rect{0, 0, 50, 50}, INK, 3, 100);
        },
        [](Surface& s) {
            draw::rect_outline(s, Rect{12, 12, 10, 10}, INK, BIG, BIG);
        },
        [](Surface& s) {
            draw::rect_outline(s, Rect{12, 12, 10, 10}, INK, 0);
        },
        [](Surface& s) { draw::fill_circle(s, 20, 20, BIG, INK); },
        [](Surface& s) { draw::fill_circle(s, -BIG, BIG, BIG, INK); },
        [](Surface& s) { draw::fill_circle(s, 20, 20, -3, INK); },
        [](Surface& s) {
            draw::fill_ellipse(s, Rect{-BIG, -BIG, BIG, BIG}, INK);
        },
        [](Surface& s) {
            draw::fill_ellipse(s, Rect{-30, 5, 100, 30}, INK);
        },
        [](Surface& s) {
            draw::ellipse_outline(s, Rect{-30, -30, 100, 100}, INK, 4);
        },
        [](Surface& s) {
            draw::ellipse_outline(s, Rect{5, 5, 30, 30}, INK, -2);
        },
        [](Surface& s) {
            draw::line(s, {-50, 20}, {90, 22}, INK, 7);
        },
        [](Surface& s) {
            draw::line(s, {20, -1e15}, {21, 1e15}, INK, 3);
        },
        [](Surface& s) {
            draw::line(s, {5, 5}, {30, 30}, INK, 0);
        },
        [](Surface& s) {
            draw::line(s, {10, 10}, {10, 10}, INK, 100);
        },
        [&](Surface& s) { draw::polyline(s, far, INK, 5); },
        [&](Surface& s) { draw::polygon_outline(s, far, INK, 2); },
        [&](Surface& s) { draw::polygon_outline(s, lost, INK, 2); },
        [](Surface& s) { draw::polyline(s, {}, INK, 2); },
        [](Surface& s) { draw::hline(s, -BIG, BIG, 20, INK); },
        [](Surface& s) { draw::hline(s, 30, 10, 20, INK); },
        [](Surface& s) { draw::hline(s, 0, 40, -1, INK); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        Surface s(40, 40);
        s.fill(BLUE);
        SDL_Rect clip{10, 10, 20, 20};
        SDL_SetClipRect(s.sdl(), &clip);
        calls[i](s);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                if (x < 10 || x >= 30 || y < 10 || y >= 30) {
                    ASSERT_EQ(s.pixel(x, y), BLUE) << "call " << i << " at " << x << "," << y;
                }
            }
        }
    }
    // Drawing into an empty surface does nothing at all.
    Surface none;
    draw::fill_rect(none, Rect{0, 0, 5, 5}, INK, 2);
    draw::line(none, {0, 0}, {5, 5}, INK, 3);
    EXPECT_FALSE(draw::rotate(none, 20));
}

// The shot as it is first drawn, 12 x 24: a translucent glow around an opaque core.
Surface shot() {
    Surface s(12, 24);
    draw::fill_rect(s, Rect{2, 0, 8, 24}, Color{255, 255, 100, 100}, 4);
    draw::fill_rect(s, Rect{4, 4, 4, 16}, YELLOW, 2);
    return s;
}

// Mean column of the opaque pixels in rows y0 .. y1 - 1.
double mean_opaque_x(const Surface& s, int y0, int y1) {
    double sum = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = 0; x < s.width(); ++x) {
            if (s.pixel(x, y).a == 255) {
                sum += x;
                ++n;
            }
        }
    }
    EXPECT_GT(n, 0);
    return n > 0 ? sum / n : 0;
}

TEST(Rotate, TiltedShotIsNineteenByTwentySixAndLeansTheRightWay) {
    const Surface source = shot();
    for (double degrees : {20.0, -20.0}) {
        const Surface turned = draw::rotate(source, degrees);
        ASSERT_EQ(turned.width(), 19) << degrees;
        ASSERT_EQ(turned.height(), 26) << degrees;
        EXPECT_TRUE(turned.has_alpha());
        for (auto [x, y] : {std::pair{0, 0}, {18, 0}, {0, 25}, {18, 25}}) {
            EXPECT_EQ(turned.pixel(x, y), TRANSPARENT) << degrees << " at " << x << "," << y;
        }
        EXPECT_EQ(turned.pixel(9, 13), YELLOW) << degrees;
        // Counter-clockwise on screen carries the top of the upright shot to the left.
        const double top = mean_opaque_x(turned, 0, 10);
        const double bottom = mean_opaque_x(turned, 16, 26);
        if (degrees > 0) {
            EXPECT_LT(top, bottom);
        } else {
            EXPECT_GT(top, bottom);
        }
        // The glow keeps its own alpha: the turn copies pixels, it does not blend.
        bool glow_seen = false;
        for (int y = 0; y < 26 && !glow_seen; ++y) {
            for (int x = 0; x < 19 && !glow_seen; ++x) {
                glow_seen = turned.pixel(x, y) == Color{255, 255, 100, 100};
            }
        }
        EXPECT_TRUE(glow_seen) << degrees;
    }
}

TEST(Rotate, RightAnglesKeepWholeSizesAndMovePixelsExactly) {
    Surface source(3, 5);
    source.fill(GREEN);
    source.set_pixel(0, 0, RED);  // top-left marker
    struct Case {
        double degrees;
        int w;
        int h;
        int red_x;
        int red_y;
    };
    for (const Case& c :
         {Case{0, 3, 5, 0, 0}, Case{90, 5, 3, 0, 2}, Case{180, 3, 5, 2, 4}, Case{-90, 5, 3, 4, 0},
          Case{270, 5, 3, 4, 0}, Case{360, 3, 5, 0, 0}, Case{450, 5, 3, 0, 2}}) {
        const Surface turned = draw::rotate(source, c.degrees);
        ASSERT_EQ(turned.width(), c.w) << c.degrees;
        ASSERT_EQ(turned.height(), c.h) << c.degrees;
        int reds = 0;
        int greens = 0;
        for (int y = 0; y < c.h; ++y) {
            for (int x = 0; x < c.w; ++x) {
                reds += turned.pixel(x, y) == RED ? 1 : 0;
                greens += turned.pixel(x, y) == GREEN ? 1 : 0;
            }
        }
        EXPECT_EQ(reds, 1) << c.degrees;
        EXPECT_EQ(greens, 14) << c.degrees;
        EXPECT_EQ(turned.pixel(c.red_x, c.red_y), RED) << c.degrees;
    }
}

// A picture SDL keeps run-length coded has no rows to read in place: turning it is
// an error naming its size, not a missing shot.
TEST(Rotate, APictureWhosePixelsCannotBeReadIsAnError) {
    Surface coded(6, 8);
    coded.fill(YELLOW);
    ASSERT_EQ(SDL_SetSurfaceRLE(coded.sdl(), 1), 0);
    Surface screen(10, 10, Surface::Alpha::Opaque);
    SDL_BlitSurface(coded.sdl(), nullptr, screen.sdl(), nullptr);  // codes it
    ASSERT_TRUE(SDL_MUSTLOCK(coded.sdl()));
    try {
        const Surface turned = draw::rotate(coded, 20);
        ADD_FAILURE() << "no error, an image of " << turned.width() << " x " << turned.height();
    } catch (const SurfaceError& error) {
        const std::string said = error.what();
        EXPECT_EQ(said.rfind("a 6 x 8 image could not be turned: ", 0), 0u) << said;
    }
}

TEST(Rotate, OpaqueSourceTurnsIntoAnOpaqueShapeOnTransparency) {
    Surface block(10, 10, Surface::Alpha::Opaque);
    block.fill(GRAY);
    const Surface turned = draw::rotate(block, 45);
    ASSERT_EQ(turned.width(), 14);
    ASSERT_EQ(turned.height(), 14);
    EXPECT_TRUE(turned.has_alpha());
    EXPECT_EQ(turned.pixel(7, 7), GRAY);
    EXPECT_EQ(turned.pixel(0, 0), TRANSPARENT);
    EXPECT_EQ(turned.pixel(13, 13), TRANSPARENT);
}

}  // namespace
