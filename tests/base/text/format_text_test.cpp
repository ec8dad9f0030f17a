/*
 * Tests a bounded printf-style formatter, and a check that a format string fits the arguments
 * meant for it. FormatText returns the number of characters stored, without the terminator, even
 * when the result was cut.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/text/format_text.h"

TEST(FormatText, BuildsFormatsAndCombinesTexts) {
    char buffer[64];
    // Each "%%" becomes one percent sign, so the result is itself a scan format of 10 characters.
    EXPECT_EQ(FormatText(buffer, sizeof buffer, "%%[^%c]%%*c%%s", 0xEF), 10);
    EXPECT_STREQ(buffer, "%[^\xEF]%*c%s");
    EXPECT_EQ(FormatText(buffer, sizeof buffer, "%s%ld%c%03d", "-", 12L, ',', 5), 7);
    EXPECT_STREQ(buffer, "-12,005");
    FormatText(buffer, sizeof buffer, "List%03d %04x %2.2u %.15Le", 7, 0xBEEF, 3u, 1.5L);
    EXPECT_STREQ(buffer, "List007 beef 03 1.500000000000000e+00");
}

TEST(FormatText, CutsToTheBufferAndTerminates) {
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    // Size 5 leaves room for 4 characters and the terminator; the byte at index 5 must keep its
    // 'x'.
    EXPECT_EQ(FormatText(buffer, 5, "%s%d", "abcdef", 1), 4);
    EXPECT_STREQ(buffer, "abcd");
    EXPECT_EQ(buffer[5], 'x');
    EXPECT_EQ(FormatText(buffer, 1, "%d", 123), 0);
    EXPECT_STREQ(buffer, "");
    std::memset(buffer, 'x', sizeof buffer);
    // With size 0 not even a terminator is written.
    EXPECT_EQ(FormatText(buffer, 0, "%d", 123), 0);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(FormatText(nullptr, 10, "%d", 1), 0);
}

TEST(FormatText, LongestResultIsTheLimit) {
    const std::string longText(3000, 'a');
    static char buffer[4096];
    // The 3001 characters would fit the 4096 bytes, so the limit does the cutting here, not the
    // buffer.
    EXPECT_EQ(FormatText(buffer, sizeof buffer, "%s!", longText.c_str()), int32_t(kFormatTextLimit));
    EXPECT_EQ(std::strlen(buffer), kFormatTextLimit);
}

TEST(FormatText, ChecksTheConversionsOfAFormat) {
    struct Case {
        const char* format;
        const char* kinds;
        int expected;
    } cases[] = {
        {"Page %d of %d", "dd", 1}, {"Page %d", "dd", 0},    {"%d%%", "d", 1}, {"File %s not found", "s", 1},
        {"File %s %s", "s", 0},     {"No arguments", "", 1}, {"%n", "s", 0},   {"%s", "d", 0},
        {"trailing %", "", 0},      {nullptr, "", 0},
    };
    // The kinds hold one letter per conversion and must match in number and type: "Page %d" fails
    // against "dd", while "%%" takes no argument.
    for (const Case& c : cases) EXPECT_EQ(FormatTakesArguments(c.format, c.kinds), c.expected) << c.format;
}
