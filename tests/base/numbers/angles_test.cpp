/*
 * Checks fixed-point sine and cosine of angles given in hundredths of a degree, with 16384
 * standing for 1.0. Exact cases pin the quadrants and the rounding to whole degrees, and a sweep
 * compares both functions with the C library.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/numbers/angles.h"

TEST(Angles, TableValuesAndQuadrants) {
    struct Case {
        int32_t angle, sine, cosine;
    };
    // 4950 rounds up to 50 degrees (12550) but 4949 down to 49 (12365).
    const Case cases[] = {
        {0, 0, 16384},
        {3000, 8192, 14188},
        {4950, 12550, 10531},
        {9000, 16384, 0},
        {18000, 0, -16384},
        {27000, -16384, 0},
        {36000, 0, 16384},
        {4949, 12365, 10748},
        {-9000, -16384, 0},
        {36100, 285, 16381},
        {-100, -285, 16381},
        {-4950, -12365, 10748},
        {72000 + 3000, 8192, 14188},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(SineOfAngle(k.angle), k.sine) << k.angle;
        EXPECT_EQ(CosineOfAngle(k.angle), k.cosine) << k.angle;
    }
}

TEST(Angles, WithinOneUnitOfTheTrueValueAllRound) {
    for (int32_t angle = -40000; angle <= 80000; angle += 37) {
        const double degrees = std::floor(angle / 100.0 + 0.5);  // halves round up
        const double radians = degrees * 3.14159265358979323846 / 180.0;
        EXPECT_NEAR(SineOfAngle(angle), 16384 * std::sin(radians), 1.0) << angle;
        EXPECT_NEAR(CosineOfAngle(angle), 16384 * std::cos(radians), 1.0) << angle;
    }
    // The remainder is -11648, so the angle wraps to 24352.
    EXPECT_EQ(SineOfAngle(INT32_MIN), SineOfAngle(INT32_MIN % 36000 + 36000));
}
