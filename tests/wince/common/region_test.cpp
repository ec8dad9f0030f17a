/*
 * Checks region arithmetic against a plain grid of booleans, where each set operation is a simple
 * logical one per pixel. Random regions are built from united rectangles, combined, and turned
 * back into grids for comparison. Further tests fix the cases with known numbers: empty
 * rectangles, bounds, merging and moved holes.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "wince/common/region.h"

using wince::Region;

namespace {

// A pixel model of a 24x24 area to check region operations against.
constexpr int kSize = 24;
using Pixels = std::array<std::array<bool, kSize>, kSize>;

// Painting each rectangle into the grid also proves that the region's rectangles are disjoint,
// since a pixel met twice fails. The region must lie within 0 to 24, because the coordinates index
// the grid unchecked.
Pixels pixels_of(const Region& r) {
    Pixels p{};
    for (const RECT& rc : r.rects()) {
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x) {
                EXPECT_FALSE(p[y][x]) << "overlapping rectangles at " << x << "," << y;
                p[y][x] = true;
            }
    }
    return p;
}

// Coordinates include 24 because right and bottom edges are exclusive. Equal coordinates give
// empty rectangles and a count of 0 an empty region, so both get into the mix.
Region random_region(std::mt19937& rng) {
    std::uniform_int_distribution<int> coord(0, kSize);
    std::uniform_int_distribution<int> count(0, 5);
    Region r;
    for (int i = count(rng); i > 0; --i) {
        int x0 = coord(rng), x1 = coord(rng), y0 = coord(rng), y1 = coord(rng);
        r.unite(RECT{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)});
    }
    return r;
}

}  // namespace

TEST(Region, OperationsMatchPixelModel) {
    // The fixed seed makes a failing round repeatable.
    std::mt19937 rng(1234);
    for (int round = 0; round < 400; ++round) {
        Region a = random_region(rng);
        Region b = random_region(rng);
        Pixels pa = pixels_of(a), pb = pixels_of(b);
        Region u = a, i = a, s = a, x = a;
        u.unite(b);
        i.intersect(b);
        s.subtract(b);
        x.xor_with(b);
        Pixels pu = pixels_of(u), pi = pixels_of(i), ps = pixels_of(s), px = pixels_of(x);
        for (int y = 0; y < kSize; ++y)
            for (int xx = 0; xx < kSize; ++xx) {
                bool in_a = pa[y][xx], in_b = pb[y][xx];
                ASSERT_EQ(pu[y][xx], in_a || in_b) << "unite round " << round;
                ASSERT_EQ(pi[y][xx], in_a && in_b) << "intersect round " << round;
                ASSERT_EQ(ps[y][xx], in_a && !in_b) << "subtract round " << round;
                ASSERT_EQ(px[y][xx], in_a != in_b) << "xor round " << round;
                ASSERT_EQ(u.contains(xx, y), in_a || in_b);
            }
        // The same pixel set built another way compares equal.
        Region rebuilt = i;
        // What a shares with b, united with what a has beyond b, is a again, whatever rectangles
        // it was built from.
        rebuilt.unite(s);
        EXPECT_TRUE(rebuilt == a) << "round " << round;
    }
}

TEST(Region, EmptyRectanglesAndBounds) {
    Region r(RECT{5, 5, 5, 9});
    EXPECT_TRUE(r.empty());
    RECT b = r.bounds();
    // The OR is 0 only when all four edges are 0.
    EXPECT_EQ(b.left | b.top | b.right | b.bottom, 0);
    r.unite(RECT{0, 0, 4, 4});
    r.unite(RECT{10, 2, 12, 20});
    b = r.bounds();
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(b.top, 0);
    EXPECT_EQ(b.right, 12);
    EXPECT_EQ(b.bottom, 20);
    r.subtract(RECT{-100, -100, 100, 100});
    EXPECT_TRUE(r.empty());
}

// The first two stack to 10 by 9, and the third continues them on the right at the same height,
// which leaves one rectangle of 20 by 9.
TEST(Region, AdjacentRectanglesMerge) {
    Region r(RECT{0, 0, 10, 5});
    r.unite(RECT{0, 5, 10, 9});
    r.unite(RECT{10, 0, 20, 9});
    ASSERT_EQ(r.rects().size(), 1u);
    EXPECT_EQ(r.rects()[0].right, 20);
    EXPECT_EQ(r.rects()[0].bottom, 9);
}

TEST(Region, OffsetAndIntersects) {
    Region r(RECT{0, 0, 10, 10});
    r.subtract(RECT{2, 2, 8, 8});  // a frame
    r.offset(-5, 100);
    EXPECT_TRUE(r.contains(-5, 100));
    EXPECT_FALSE(r.contains(0, 105));  // the hole
    // The hole from 2 to 8 moved to -3 to 3 across and 102 to 108 down, so this rectangle lies
    // wholly inside it.
    EXPECT_FALSE(r.intersects(RECT{-2, 103, 2, 107}));
    EXPECT_TRUE(r.intersects(RECT{-6, 99, -4, 101}));
    EXPECT_FALSE(r.intersects(RECT{-5, 100, -5, 110}));  // empty rectangle
}
