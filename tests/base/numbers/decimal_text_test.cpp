/*
 * Checks that numbers are formatted with a fixed count of decimals and that decimal text is parsed
 * back. Formatting returns the text length, or 0 with an empty buffer when the text does not fit.
 * Parsing works in the caller's buffer and changes it, so the tests compare the text left behind
 * as well as the value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "base/numbers/decimal_text.h"

TEST(DecimalText, FormatsFixedDecimals) {
    struct Case {
        double value;
        int32_t decimals;
        const char* text;
    };
    // The decimal point stays even without decimals, and a negative count acts like zero: 7 with
    // -3 gives "7.".
    const Case cases[] = {
        {0.05, 2, "0.05"},
        {-0.5, 1, "-0.5"},
        {12.346, 2, "12.35"},
        {5, 0, "5."},
        {99.999, 2, "100.00"},
        {0.004, 2, "0.00"},
        {123456789012.0, 1, "123456789012.0"},
        {7, -3, "7."},
    };
    for (const Case& k : cases) {
        char buffer[64];
        EXPECT_EQ(FormatDecimal(k.value, buffer, sizeof buffer, k.decimals), int32_t(std::strlen(k.text)));
        EXPECT_STREQ(buffer, k.text) << k.value;
    }
}

TEST(DecimalText, TextThatDoesNotFitLeavesTheBufferEmpty) {
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    // Four characters and the terminator fill the five bytes exactly.
    EXPECT_EQ(FormatDecimal(12.5, buffer, 5, 1), 4);
    EXPECT_STREQ(buffer, "12.5");
    EXPECT_EQ(FormatDecimal(123.5, buffer, 5, 1), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(FormatDecimal(1234, buffer, 5, 0), 0);  // "1234." needs six bytes
    EXPECT_EQ(buffer[5], 'x');
    EXPECT_EQ(FormatDecimal(1e300, buffer, sizeof buffer, 2), 0);
    EXPECT_EQ(FormatDecimal(1, nullptr, 8, 2), 0);
}

TEST(DecimalText, ParsesAndChangesTheTextInPlace) {
    struct Case {
        const char* text;
        double value;
        const char* after;
    };
    // Parsing takes the point out and ends the text at the exponent, so "2.5E3" leaves "25".
    // Exponents at and beyond the 32-bit limits must end in 0 or HUGE_VAL rather than wrap.
    const Case cases[] = {
        {"1.5", 1.5, "15"},
        {"2.5E3", 2500, "25"},
        {"12345678901234", 12345678901234.0, "12345678901234"},
        {"15e-1", 1.5, "15"},
        {"-0.25", -0.25, "-025"},
        {"+3", 3, "+3"},
        {"123456789.123456789", 123456789.123456789, "123456789123456789"},
        {"1.5e-2147483648", 0, "15"},
        {"1e2147483648", HUGE_VAL, "1"},
    };
    for (const Case& k : cases) {
        char text[32];
        std::strcpy(text, k.text);
        EXPECT_EQ(ParseDecimal(text), k.value) << k.text;
        EXPECT_STREQ(text, k.after);
    }
}
