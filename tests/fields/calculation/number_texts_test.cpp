// Numbers as the engine writes and reads them, in a locale with ',' for
// decimals and '.' for thousands.
#include "fields/calculation/numbers/number_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/fields/calculation/calc_locale.h"

namespace {

// With 240 as decimals, as many places are written as the value needs: 100 has no comma, 2.5 has
// one place and a third stops at fifteen digits. A count from 0 to 2 is kept exactly, with zeros
// filled in. Halves go away from zero, so with no decimals 2.5 gives 3 and -2.5 gives -3, where
// rounding to even would give 2.
TEST(NumberTexts, ResultsByDecimalsAndGrouping) {
    CalcLocale locale(',', '.');
    const struct {
        double value;
        int decimals, grouping;
        const char* expected;
    } cases[] = {
        {0, 240, 0, "0"},
        {2.5, 240, 0, "2,5"},
        {1.0 / 3, 240, 0, "0,333333333333333"},
        {0.05, 240, 0, "0,05"},
        {100, 240, 0, "100"},
        {1e14, 240, 0, "100000000000000"},
        {-42, 240, 0, "-42"},
        {2, 2, 0, "2,00"},
        {0.005, 2, 0, "0,01"},
        {-1.5, 2, 0, "-1,50"},
        {0, 2, 0, "0,00"},
        {2.5, 0, 0, "3"},
        {-2.5, 0, 0, "-3"},
        {1234567.891, 2, 1, "1.234.567,89"},
        {-1234, 2, 1, "-1.234,00"},
        {123, 0, 1, "123"},
        {1234, 240, 1, "1.234"},
    };
    for (const auto& c : cases) {
        char text[kCalcNumberTextSize];
        EXPECT_STREQ(FormatCalcResult(text, c.value, c.decimals, c.grouping), c.expected) << c.value;
    }
}

TEST(NumberTexts, VeryLargeAndSmallValuesTakeTheExponentForm) {
    CalcLocale locale(',', '.');
    // Just the start is compared here; the comma and the signed exponent are checked in full on
    // 1.5e20 below.
    for (double value : {1e20, 1e-12}) {
        char text[kCalcNumberTextSize];
        const std::string shown = FormatCalcNumber(text, value);
        EXPECT_EQ(shown.substr(0, 2), "1E") << shown;
    }
    char text[kCalcNumberTextSize];
    EXPECT_STREQ(FormatCalcNumber(text, 1.5e20), "1,5E+20");
}

TEST(NumberTexts, WhatCountsAsANumber) {
    CalcLocale locale(',', '.');
    // Dots must part groups of three digits, so "1.23.4" fails. A zero in front of other digits is
    // refused in a whole number but accepted once decimals follow, as in "01234,0".
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"1.234.567,5", 1}, {"1.23.4", 0}, {"12-3", 0}, {"-12", 1},   {"01234", 0}, {"01234,0", 1},
        {"12a", 0},         {"", 0},       {"-", 0},    {"1,2,3", 0}, {"12345", 1}, {"--1", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(IsNumberText(c.text), c.expected) << c.text;
}

TEST(NumberTexts, TheFirstNumberInAText) {
    CalcLocale locale(',', '.');
    EXPECT_DOUBLE_EQ(NumberFromText("Total: 1.234,50 EUR"), 1234.5);
    // The result is 0 here as well, so it does not tell a text without digits from one that says
    // 0.
    EXPECT_DOUBLE_EQ(NumberFromText("no digits"), 0);
    EXPECT_DOUBLE_EQ(NumberFromText("x -3 y"), -3);
    EXPECT_DOUBLE_EQ(NumberFromText(",5"), 0.5);
}

}  // namespace
