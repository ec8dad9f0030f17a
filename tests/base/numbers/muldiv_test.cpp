/*
 * Checks a * b / c with the quotient rounded to the nearest integer, halves going away from zero,
 * in signed and unsigned forms. A zero divisor gives 0.
 */
#include <gtest/gtest.h>

#include "base/numbers/muldiv.h"

TEST(MulDivRound, RoundsHalvesAwayFromZero) {
    struct Case {
        int32_t a, b, c, expected;
    };
    // 3 * -5 / -2 is 7.5 and gives 8; 10 / -4 is -2.5 and gives -3. The last product is exactly
    // INT32_MIN and must survive.
    const Case cases[] = {
        {7, 1, 2, 4},
        {-7, 1, 2, -4},
        {5, 1, 3, 2},
        {1, 1, 2, 1},
        {-1, 1, 2, -1},
        {3, -5, -2, 8},
        {10, 1, -4, -3},
        {5, 1, 2, 3},
        {-5, 1, 2, -3},
        {0, 99, 7, 0},
        {99, 0, -7, 0},
        {1200, 96, 1200, 96},
        {-1440, 1200, 1440, -1200},
        {5, 7, 0, 0},
        {-65536, 32768, 1, INT32_MIN},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(MulDivRound(k.a, k.b, k.c), k.expected) << k.a << "*" << k.b << "/" << k.c;
    }
}

TEST(MulDivRound, UnsignedVariantsAgree) {
    EXPECT_EQ(MulDivRoundUnsigned(7, 1, 2), 4u);
    EXPECT_EQ(MulDivRoundUnsigned(1, 1, 3), 0u);
    EXPECT_EQ(ScaleUnsignedRounded(7, 1, 2), 4u);
    EXPECT_EQ(ScaleUnsignedRounded(300, 1200, 96), 3750u);
    EXPECT_EQ(MulDivRoundUnsigned(5, 7, 0), 0u);
}
