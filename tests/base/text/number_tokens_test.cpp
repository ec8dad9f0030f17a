/*
 * Measures how far a decimal or hexadecimal number reaches at the start of a text. The scanners
 * return a pointer to the first character they did not take, so its distance from the start is the
 * length, and 0 means no number. Decimal scanning depends on the shared regional settings, which
 * the fixture replaces for each test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "base/numbers/regional_settings.h"
#include "base/text/number_tokens.h"

namespace {

// Runs with a full stop between thousands and a comma before decimals.
class DecimalToken : public ::testing::Test {
protected:
    // The settings are shared by the whole program, so the old separators are saved first. Two
    // bytes cover one character and its terminator.
    void SetUp() override {
        std::memcpy(saved_, TheRegionalSettings()->thousandsSeparator, 2);
        std::memcpy(saved_ + 2, TheRegionalSettings()->decimalSeparator, 2);
        std::memcpy(TheRegionalSettings()->thousandsSeparator, ".", 2);
        std::memcpy(TheRegionalSettings()->decimalSeparator, ",", 2);
    }
    void TearDown() override {
        std::memcpy(TheRegionalSettings()->thousandsSeparator, saved_, 2);
        std::memcpy(TheRegionalSettings()->decimalSeparator, saved_ + 2, 2);
    }

private:
    char saved_[4];
};

}  // namespace

TEST_F(DecimalToken, ConsumesNumbersWithRegionalSeparators) {
    struct Case {
        const char* text;
        int consumed;
    };  // -1: the whole text
    // An unfinished number is accepted if the text ends there, but not before other text: "1.23"
    // is taken whole and "1.23 ab" not at all. Likewise "1e+" is taken whole, while "2e+x" keeps
    // just the "2".
    const Case cases[] = {
        {"1.234,5", -1}, {"1.23,4", 0},   {"12e5", -1},   {"-3", -1},        {"1,5x", 3},    {",5", -1},
        {",x", 0},       {"+x", 0},       {"x1", 0},      {"1.234.567", -1}, {"1.2345", -1}, {"1.23", -1},
        {"12 ab", 2},    {"1.234 ab", 5}, {"1.23 ab", 0}, {"1e", -1},        {"1e+", -1},    {"2e+7x", 4},
        {"2ex", 1},      {"2e+x", 1},     {"1.234e5", 5}, {"1,5e-3", -1},    {"", -1},       {"7x", 1},
    };
    for (const Case& k : cases) {
        const char* end = ScanDecimalNumberToken(k.text);
        const int expected = k.consumed < 0 ? static_cast<int>(std::strlen(k.text)) : k.consumed;
        EXPECT_EQ(end - k.text, expected) << k.text;
    }
}

TEST(HexToken, ConsumesZeroXAndHexDigits) {
    struct Case {
        const char* text;
        int consumed;
    };
    // A bare "0x" counts at the end of the text, but "0xg" gives 0. In "0xA-" the scan stops at
    // the minus sign after 3 characters.
    const Case cases[] = {
        {"0x1F", 4}, {"0X1fz", 4}, {"0y", 0}, {"0", 1}, {"0x", 2}, {"0xg", 0}, {"1x2", 0}, {"", 0}, {"0xA-", 3},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(ScanHexNumberToken(k.text) - k.text, k.consumed) << k.text;
    }
}
