#include <gtest/gtest.h>

#include <ostream>

#include "base/Rect.h"

namespace {

struct CutCase {
    int start;
    double speed;
    int after_one;
    int after_two;
};

// Names each case by its start and speed: without a printer GoogleTest names it by
// the struct's bytes, padding included, and the test's name changes from build to build.
void PrintTo(const CutCase& c, std::ostream* out) {
    *out << "from " << c.start << " by " << c.speed;
}

class RectCut : public testing::TestWithParam<CutCase> {};

// The cut applies to the new coordinate, toward zero: above 0 a small negative move
// still takes a whole pixel, below 0 a small positive one does.
TEST_P(RectCut, CutsTheNewCoordinateTowardZero) {
    const CutCase c = GetParam();
    Rect rect{c.start, c.start, 4, 4};
    rect.move(c.speed, c.speed);
    EXPECT_EQ(rect.x, c.after_one);
    EXPECT_EQ(rect.y, c.after_one);
    rect.move(c.speed, c.speed);
    EXPECT_EQ(rect.x, c.after_two);
}

INSTANTIATE_TEST_SUITE_P(AboveAndBelowZero, RectCut,
                         testing::Values(CutCase{100, -0.3, 99, 98}, CutCase{100, -2.3, 97, 94},
                                         CutCase{100, 0.3, 100, 100}, CutCase{100, 2.3, 102, 104},
                                         CutCase{-100, 0.3, -99, -98}, CutCase{-100, 2.3, -97, -94},
                                         CutCase{-100, -0.3, -100, -100},
                                         CutCase{-100, -2.3, -102, -104}));

TEST(Rect, DerivedEdgesMoveWithoutResizing) {
    Rect rect{0, 0, 50, 35};
    rect.set_centerx(400);
    rect.set_bottom(570);
    EXPECT_EQ(rect, (Rect{375, 535, 50, 35}));
    EXPECT_EQ(rect.right(), 425);
    EXPECT_EQ(rect.centery(), 552);
}

TEST(Rect, OverlapIsStrict) {
    const Rect a{0, 0, 10, 10};
    EXPECT_TRUE(a.overlaps({9, 9, 10, 10}));
    EXPECT_FALSE(a.overlaps({10, 0, 10, 10}));  // touching on the right
    EXPECT_FALSE(a.overlaps({0, 10, 10, 10}));  // touching below
    EXPECT_FALSE(a.overlaps({-10, 0, 10, 10}));
    EXPECT_TRUE(a.overlaps({2, 2, 2, 2}));  // inside
}

}  // namespace
