/*
 * Tests a scanf-like scanner that checks its destinations. ScanText returns the number of fields
 * stored, or -1 when the text runs out before the first field could be read. A text field that
 * does not fit its buffer, or a destination of the wrong type, ends the scan, and the fields
 * stored before it still count.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "base/text/scan_text.h"

TEST(ScanText, IntegerFieldsAndSeparators) {
    struct Case {
        const char* text;
        const char* format;
        int32_t result, a, b;
    };
    // A value of -77 marks a destination that was not written. In "99999999999" the first field
    // takes ten digits and is held at 0x7FFFFFFF, which leaves the last 9 to the second field. A
    // %p field takes at most eight hex digits, so "123456789" splits into 0x12345678 and 9.
    const Case cases[] = {
        {"12,34", "%d,%d", 2, 12, 34},
        {"12,34", "%d;%d", 1, 12, -77},
        {"", "%d", -1, -77, -77},
        {" 7 ", "%d %d", 1, 7, -77},
        {"0x1F", "%i", 1, 31, -77},
        {"0x1F", "%x", 1, 31, -77},
        {"017", "%i", 1, 15, -77},
        {"99999999999", "%d%d", 2, 0x7FFFFFFF, 9},
        {"-99999999999", "%d%d", 2, INT32_MIN, 9},
        {"0x80000000", "%x", 1, 0x7FFFFFFF, -77},
        {"-42 +8", "%d%u", 2, -42, 8},
        {"123456", "%2d%3d", 2, 12, 345},
        {"ff 10", "%X %o", 2, 255, 8},
        {"0x", "%x", 1, 0, -77},
        {"-", "%d", -1, -77, -77},
        {"x5", "%d", 0, -77, -77},
        {"1 2", "%*d %d", 1, 2, -77},
        {"a%5", "a%%%d", 1, 5, -77},
        {"7", "%d%d", 1, 7, -77},
        {"12345678 9", "%p%d", 2, 0x12345678, 9},
        {"123456789", "%p%d", 2, 0x12345678, 9},
    };
    for (const Case& k : cases) {
        int32_t a = -77, b = -77;
        EXPECT_EQ(ScanText(k.text, k.format, &a, &b), k.result) << k.text << " / " << k.format;
        EXPECT_EQ(a, k.a) << k.text << " / " << k.format;
        EXPECT_EQ(b, k.b) << k.text << " / " << k.format;
    }
}

TEST(ScanText, DecimalStopsBeforeHexPrefixAndLeavesRestUnread) {
    int32_t value = -1, consumed = -1;
    char rest[8];
    // %d reads the 0 and stops before the x. %n stores the 1 character consumed so far but is not
    // counted, so the result is 2.
    EXPECT_EQ(ScanText("0x1F", "%d%n%s", &value, &consumed, rest), 2);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(consumed, 1);
    EXPECT_STREQ(rest, "x1F");
}

TEST(ScanText, ShortAndLongSizes) {
    int16_t shortValue = 0;
    EXPECT_EQ(ScanText("-5", "%hd", &shortValue), 1);
    EXPECT_EQ(shortValue, -5);
    int32_t wide = 0;
    EXPECT_EQ(ScanText("70000", "%hd", &wide), 1);
    // The h cuts the value to 16 bits even in a 32-bit destination: 70000 - 65536 = 4464. With a
    // capital D, below, the h has no such effect.
    EXPECT_EQ(wide, static_cast<int16_t>(70000));
    EXPECT_EQ(ScanText("70000", "%hD", &wide), 1);
    EXPECT_EQ(wide, 70000);
    long big = 0;
    unsigned long ubig = 0;
    // Fields accumulate as signed 32-bit values, also into wider destinations.
    EXPECT_EQ(ScanText("-1 -1", "%ld %lu", &big, &ubig), 2);
    EXPECT_EQ(big, -1);
    // The -1 is widened as an unsigned 32-bit pattern, giving 4294967295 even where long has 64
    // bits.
    EXPECT_EQ(ubig, 4294967295ul);
    EXPECT_EQ(ScanText("4294967295", "%lu", &ubig), 1);
    // Unsigned fields stop at the signed maximum as well, so 4294967295 cannot be read back.
    EXPECT_EQ(ubig, 0x7FFFFFFFul);
}

TEST(ScanText, FloatingPointFields) {
    double a = 0, b = 0;
    EXPECT_EQ(ScanText("3.25;2", "%lf%*c%lf", &a, &b), 2);
    EXPECT_EQ(a, 3.25);
    EXPECT_EQ(b, 2.0);
    float f = 0;
    EXPECT_EQ(ScanText("  -1.5e2x", "%f", &f), 1);
    EXPECT_EQ(f, -150.0f);
    EXPECT_EQ(ScanText(".5E+1", "%E", &a), 1);
    EXPECT_EQ(a, 5.0);
    EXPECT_EQ(ScanText("0.1", "%f", &a), 1);  // a 32-bit field, widened
    EXPECT_EQ(a, static_cast<double>(0.1f));
    // An exponent without digits does not spoil the number before it.
    EXPECT_EQ(ScanText("12e", "%lf", &a), 1);
    EXPECT_EQ(a, 12.0);
    EXPECT_EQ(ScanText("-", "%lf", &a), -1);
    EXPECT_EQ(ScanText("abc", "%lf", &a), 0);
}

TEST(ScanText, TextFieldsAndSets) {
    char first[16] = "untouched", second[16] = "untouched";
    EXPECT_EQ(ScanText("abc;def", "%[^;]%*c%s", first, second), 2);
    EXPECT_STREQ(first, "abc");
    EXPECT_STREQ(second, "def");

    std::strcpy(first, "untouched");
    // Unlike in standard scanf, an empty set field does not end the scan. It leaves its buffer
    // alone and is not counted, then %*c skips the semicolon and %s reads "def".
    EXPECT_EQ(ScanText(";def", "%[^;]%*c%s", first, second), 1);
    EXPECT_STREQ(first, "untouched");
    EXPECT_STREQ(second, "def");

    uint32_t number = 0;
    EXPECT_EQ(ScanText("Ab12", "%[A-Za-z]%u", first, &number), 2);
    EXPECT_STREQ(first, "Ab");
    EXPECT_EQ(number, 12u);

    // A bracket placed first in the set is a member, and so is a hyphen placed last. The set
    // therefore takes "]a-" and stops at z.
    EXPECT_EQ(ScanText("]a-z!", "%[]a-]%s", first, second), 2);
    EXPECT_STREQ(first, "]a-");
    EXPECT_STREQ(second, "z!");

    // The separator 0xEF is negative where char is signed, so the set has to treat it as a byte.
    const char built[] = {'%', '[', '^', '\xEF', ']', '%', '*', 'c', '%', 's', 0};
    EXPECT_EQ(ScanText("1+2\xEFrest", built, first, second), 2);
    EXPECT_STREQ(first, "1+2");
    EXPECT_STREQ(second, "rest");

    char chars[4] = {'-', '-', '-', '-'};
    // A %c field keeps leading blanks and adds no terminator, so the fourth character stays '-'.
    EXPECT_EQ(ScanText(" x\xFFz", "%3c", chars), 1);
    EXPECT_EQ(std::memcmp(chars, " x\xFF-", 4), 0);
    EXPECT_EQ(ScanText("ab", "%3c", chars), 1);  // a short field is completed at the end
    // The width stops the first field after "wor", and the next one goes on with the remaining
    // "d".
    EXPECT_EQ(ScanText("  word  next", "%3s%s", first, second), 2);
    EXPECT_STREQ(first, "wor");
    EXPECT_STREQ(second, "d");
}

TEST(ScanText, NeverWritesPastATextBuffer) {
    char small[4];
    char after[8] = "keep";
    // Four bytes hold three characters and a terminator. The field that does not fit leaves an
    // empty text, and the second field is never reached.
    EXPECT_EQ(ScanText("toolong rest", "%s%s", small, after), 0);
    EXPECT_STREQ(small, "");
    EXPECT_STREQ(after, "keep");
    EXPECT_EQ(ScanText("abc", "%s", small), 1);  // exactly fits with its terminator
    EXPECT_STREQ(small, "abc");
    EXPECT_EQ(ScanText("abcd;", "%[^;]", small), 0);
    EXPECT_EQ(ScanText("abcdef", "%5c", small), 0);

    char big[64];
    char* dynamic = big;
    // A plain pointer does not tell how much room it has, so ScanBuffer carries the size along.
    // "two" needs 4 bytes but gets 2, hence one stored field.
    EXPECT_EQ(ScanText("one two", "%s %s", ScanBuffer{dynamic, 64}, ScanBuffer{dynamic + 32, 2}), 1);
    EXPECT_STREQ(big, "one");
}

TEST(ScanText, MismatchedOrMissingDestinationsEndTheScan) {
    int32_t number = 0;
    double real = 0;
    char text[8];
    EXPECT_EQ(ScanText("5 6", "%d %d", &number), 1);
    // The types are checked at the field itself: a text field does not write into an integer, nor
    // a number into a text or a double, as the next lines show.
    EXPECT_EQ(ScanText("5", "%s", &number), 0);
    EXPECT_EQ(ScanText("abc", "%d", text), 0);
    EXPECT_EQ(ScanText("1.5", "%lf", &number), 0);
    EXPECT_EQ(ScanText("1", "%d", &real), 0);
    EXPECT_EQ(ScanText("1 2", "%d %S", &number), 1);
    EXPECT_EQ(ScanText("1 2", "%d %5", &number), 1);
    // A set without its closing bracket stores nothing.
    EXPECT_EQ(ScanText("ab", "%[ab", text), 0);
}
