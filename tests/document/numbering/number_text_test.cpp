/*
 * Checks the conversions between whole numbers and their text as roman numerals, repeated letters,
 * styled start values and outline labels. Two helpers wrap the writing calls, expect them to
 * report success and hand the text back as a string for comparison. One test feeds what the
 * writers produce to the readers and expects the same number again; the others pin down the edges,
 * such as buffers that are too small, zero and negative numbers, loose input and the sixteen-bit
 * limit.
 */
#include "document/numbering/number_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string Roman(int32_t n, int32_t size = 40) {
    char buffer[64];
    // With the buffer full of x, a numeral written without its closing NUL would drag x characters
    // into the result and fail the comparison, even for 0, whose text is empty.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(NumberToRoman(n, buffer, size), 1) << n;
    return buffer;
}

std::string Letters(int32_t n, uint16_t size = 64) {
    char buffer[64];
    // Success is expected for 0 and -3 too, which give empty text; NumberToRoman in contrast
    // returns 0 for -1.
    EXPECT_EQ(NumberToLetters(n, buffer, size), 1) << n;
    return buffer;
}

TEST(NumberText, RomanNumeralsOfKnownValues) {
    const struct {
        int32_t n;
        const char* text;
    } cases[] = {{0, ""},         {1, "I"},          {4, "IV"},           {9, "IX"},      {14, "XIV"},
                 {40, "XL"},      {49, "XLIX"},      {90, "XC"},          {400, "CD"},    {444, "CDXLIV"},
                 {1990, "MCMXC"}, {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"}, {4000, "MMMM"}, {5000, "MMMMM"}};
    for (const auto& c : cases) EXPECT_EQ(Roman(c.n), c.text) << c.n;
}

TEST(NumberText, RomanNumeralsAndLettersRoundTripFromOneTo3999) {
    // The longest numeral in the range is MMMDCCCLXXXVIII (3888) with 15 characters, so it fits
    // here and stays within the 19 characters that RomanToNumber reads.
    char buffer[32];
    for (int32_t n = 1; n <= 3999; ++n) {
        ASSERT_EQ(NumberToRoman(n, buffer, sizeof buffer), 1);
        ASSERT_EQ(RomanToNumber(buffer), n) << buffer;
        ASSERT_EQ(ParseStyledNumber(buffer, kNumberStyleUpperRoman), n);
        for (char* p = buffer; *p; ++p) *p = static_cast<char>(*p - 'A' + 'a');
        ASSERT_EQ(ParseStyledNumber(buffer, kNumberStyleLowerRoman), n) << buffer;
    }
    // 3999 is 153 * 26 + 21, which is written as 154 times U, so 200 bytes hold the longest text
    // and its NUL.
    char letters[200];
    for (int32_t n = 1; n <= 3999; ++n) {
        ASSERT_EQ(NumberToLetters(n, letters, sizeof letters), 1);
        ASSERT_EQ(LettersToNumber(letters), n) << letters;
        ASSERT_EQ(ParseStyledNumber(letters, kNumberStyleUpperLetters), n);
    }
}

TEST(NumberText, RomanRefusesWhatDoesNotFitAndNegativeNumbers) {
    char buffer[8];
    std::strcpy(buffer, "junk");
    EXPECT_EQ(NumberToRoman(8, buffer, 4), 0);  // VIII and its NUL need 5 bytes
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(NumberToRoman(8, buffer, 5), 1);
    EXPECT_STREQ(buffer, "VIII");
    EXPECT_EQ(NumberToRoman(4, buffer, 2), 0);  // a pair needs 3 bytes
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(NumberToRoman(4, buffer, 3), 1);
    EXPECT_STREQ(buffer, "IV");
    std::strcpy(buffer, "junk");
    EXPECT_EQ(NumberToRoman(-1, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

TEST(NumberText, LettersRepeatOneLetterAndAreCutToTheBuffer) {
    // The letter is (n - 1) % 26 and its count (n - 1) / 26 + 1: 28 gives index 1 twice, BB, and
    // 702 gives index 25 written 27 times.
    EXPECT_EQ(Letters(1), "A");
    EXPECT_EQ(Letters(26), "Z");
    EXPECT_EQ(Letters(27), "AA");
    EXPECT_EQ(Letters(28), "BB");
    EXPECT_EQ(Letters(53), "AAA");
    EXPECT_EQ(Letters(702), std::string(27, 'Z'));
    EXPECT_EQ(Letters(0), "");
    EXPECT_EQ(Letters(-3), "");
    char buffer[20];
    // 1000 calls for 39 times L. Unlike the roman writer, which empties a buffer that is too
    // small, this one keeps the 19 letters that fit and returns 0.
    EXPECT_EQ(NumberToLetters(1000, buffer, sizeof buffer), 0);
    EXPECT_EQ(std::string(buffer), std::string(19, 'L'));
}

TEST(NumberText, ReadingIsLenientAsTyped) {
    EXPECT_EQ(RomanToNumber("IIII"), 4);
    EXPECT_EQ(RomanToNumber("xiv"), 14);
    EXPECT_EQ(RomanToNumber("XQ"), 11);  // no roman digit counts as a one
    EXPECT_EQ(RomanToNumber(""), 0);
    // Only the first 19 characters are read.
    EXPECT_EQ(RomanToNumber("MMMMMMMMMMMMMMMMMMMMMMMM"), 19000);
    // The first letter and the length decide: D is 4 and two further characters add 26 each, so
    // DXY reads as 56 just like DDD.
    EXPECT_EQ(LettersToNumber("DDD"), 56);
    EXPECT_EQ(LettersToNumber("DXY"), 56);
    EXPECT_EQ(LettersToNumber("1"), 1);
    EXPECT_EQ(LettersToNumber(""), 1);
}

TEST(NumberText, StyledStartValuesAndTheirSixteenBitLimit) {
    const struct {
        const char* text;
        int16_t style;
        int16_t value;
    } cases[] = {{"iv", 5, 4},   {"c", 3, 3},         {"ZZ", 2, 52}, {"-5", 1, 0},   {"32768", 0, 0},
                 {"12.", 0, 12}, {"32767", 1, 32767}, {"abc", 1, 0}, {"XII", 4, 12}, {"7", 9, 7}};
    for (const auto& c : cases) EXPECT_EQ(ParseStyledNumber(c.text, c.style), c.value) << c.text;
    // Letters far past Z wrap into the sign bit and read as 0.
    std::string many(1300, 'A');
    EXPECT_EQ(ParseStyledNumber(many.c_str(), kNumberStyleUpperLetters), 0);
}

TEST(NumberText, StartValueShownInEachStyle) {
    const struct {
        int32_t n;
        int16_t style;
        const char* text;
    } cases[] = {{0, 0, "1."}, {4, 0, "4."}, {4, 1, "4"},    {4, 2, "D"}, {4, 3, "d"},
                 {4, 4, "IV"}, {4, 5, "iv"}, {12, 4, "XII"}, {4, 7, "4"}};
    char buffer[40];
    for (const auto& c : cases) {
        FormatStyledNumber(c.n, c.style, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, c.text) << c.n << " " << c.style;
    }
    // The dialog's switch of styles: 12. read in style 0, shown in 4; XII back in 2.
    FormatStyledNumber(ParseStyledNumber("12.", 0), 4, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "XII");
    // The buffer is source and target at once, which works because the text is parsed to 12 before
    // the formatting starts to write.
    FormatStyledNumber(ParseStyledNumber(buffer, 4), 2, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "L");
}

TEST(NumberText, OutlineLabelsByLevel) {
    // From level 3 on the shapes come back every five levels, so 8 and 13 look like 3. Level 17
    // and levels below 1 get an empty label, yet the call still returns 1.
    const struct {
        int32_t level;
        int32_t n;
        const char* label;
    } cases[] = {{1, 4, "IV"},   {2, 4, "D"},     {3, 4, "4."},   {8, 4, "4."},  {13, 4, "4."},  {4, 4, "d)"},
                 {9, 4, "d)"},   {5, 4, "(4)"},   {10, 4, "(4)"}, {6, 4, "(d)"}, {16, 4, "(d)"}, {7, 4, "(iv)"},
                 {7, 9, "(ix)"}, {12, 9, "(ix)"}, {17, 4, ""},    {0, 4, ""},    {-1, 4, ""}};
    char buffer[40];
    for (const auto& c : cases) {
        std::strcpy(buffer, "junk");
        EXPECT_EQ(FormatListLabel(c.level, c.n, buffer, sizeof buffer), 1);
        EXPECT_STREQ(buffer, c.label) << c.level << " " << c.n;
    }
    // The full label (12) does not fit: two characters and the NUL are kept, and the cut is not
    // reported as a failure.
    EXPECT_EQ(FormatListLabel(5, 12, buffer, 3), 1);
    EXPECT_STREQ(buffer, "(1");
    EXPECT_EQ(FormatListLabel(1, 100000, buffer, sizeof buffer), 1);  // longer than the work buffer: cut off empty
    EXPECT_STREQ(buffer, "");
}

}  // namespace
