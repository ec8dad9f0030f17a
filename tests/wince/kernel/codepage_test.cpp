/*
 * Checks the conversions between single-byte code pages, UTF-8 and UTF-16, and the case mapping
 * and classification of wide characters. Two small wrappers serve the tests that only care about
 * the converted text. Tests of counts, short buffers and refusals call the functions directly,
 * because the wrappers hide the return value. Where an error code is checked, the last error is
 * cleared first, so that the code read afterwards comes from the call under test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "wince/api/codepage.h"
#include "wince/api/error.h"

namespace {

// Passes the exact length, so embedded nulls survive and no terminator is added to the result. A
// failed call returns 0 and yields an empty string. Output longer than 512 units counts as such a
// failure.
std::u16string ToWide(UINT codePage, const std::string& text, DWORD flags = 0) {
    WCHAR buffer[512];
    const int n = MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()), buffer, 512);
    return std::u16string(buffer, n > 0 ? n : 0);
}

// The mirror of ToWide. For CP_UTF8 defaultChar must stay null, since the call refuses a default
// character there.
std::string ToNarrow(UINT codePage, const std::u16string& wide, LPCSTR defaultChar = nullptr,
                     LPBOOL usedDefault = nullptr) {
    char buffer[512];
    const int n = WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), buffer, 512, defaultChar,
                                      usedDefault);
    return std::string(buffer, n > 0 ? n : 0);
}

}  // namespace

TEST(CodePage, MapsBytesThroughTheFullTables) {
    struct Case {
        UINT codePage;
        unsigned char byte;
        char16_t wide;
    };
    // CP_ACP behaves as 1252 and CP_OEMCP as 437, which is why U+00E4 is byte 0xE4 in one and 0x84
    // in the other. Byte 0x81 has no character in 1252 and maps to the control code of the same
    // value, so it still converts back.
    const Case cases[] = {
        {CP_ACP, 0x41, u'A'},     {CP_ACP, 0x80, 0x20AC}, {CP_ACP, 0x81, 0x0081}, {CP_ACP, 0x8A, 0x0160},
        {CP_ACP, 0x93, 0x201C},   {CP_ACP, 0x9F, 0x0178}, {CP_ACP, 0xE4, 0x00E4}, {1252, 0xFF, 0x00FF},
        {CP_OEMCP, 0x84, 0x00E4}, {437, 0x9E, 0x20A7},    {437, 0xB0, 0x2591},    {437, 0xE1, 0x00DF},
        {437, 0xEC, 0x221E},      {437, 0xFF, 0x00A0},    {437, 0x0F, 0x000F},
    };
    for (const Case& k : cases) {
        const std::string byte(1, static_cast<char>(k.byte));
        // int{} makes a failure print the byte as a number instead of a raw character.
        EXPECT_EQ(ToWide(k.codePage, byte), std::u16string(1, k.wide)) << k.codePage << " " << int{k.byte};
        EXPECT_EQ(ToNarrow(k.codePage, std::u16string(1, k.wide)), byte) << k.codePage << " " << int{k.byte};
    }
}

TEST(CodePage, EveryByteRoundTrips) {
    for (UINT codePage : {1252u, 437u}) {
        std::string all;
        // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop
        // would not end.
        for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
        const std::u16string wide = ToWide(codePage, all);
        // Each of the 255 bytes must give one wide character, and no two may share one, or the way
        // back would lose a byte.
        ASSERT_EQ(wide.size(), all.size());
        EXPECT_EQ(ToNarrow(codePage, wide), all) << codePage;
    }
}

TEST(CodePage, CountsAndTerminators) {
    WCHAR wide[8];
    // A length of -1 means a terminated string, and the terminator is counted: 3 + 1 = 4. An
    // explicit length of 2 counts just those two. With a destination size of 0 the call only
    // reports the room needed.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, nullptr, 0), 4);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 2, nullptr, 0), 2);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, wide, 8), 4);
    EXPECT_EQ(std::u16string(wide), u"abc");
    char text[8];
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"\u00e4\u20ac", -1, nullptr, 0, nullptr, nullptr), 3);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"\u00e4\u20ac", -1, text, 8, nullptr, nullptr), 3);
    EXPECT_STREQ(text, "\xe4\x80");
}

TEST(CodePage, ShortBufferIsFilledButNeverOverrun) {
    WCHAR wide[6] = {9, 9, 9, 9, 9, 9};
    SetLastError(0);
    // Seven units are needed and three fit. The call reports failure with 0 but leaves "abc" in
    // the buffer, and the fourth slot keeps its 9.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abcdef", -1, wide, 3), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::u16string(wide, 4), std::u16string(u"abc\u0009"));

    char text[4] = {9, 9, 9, 9};
    SetLastError(0);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"x", -1, text, 1, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(text[0], 'x');
    EXPECT_EQ(text[1], 9);

    // UTF-8: plain runs and encoded characters stop alike at the buffer's end.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"ab\u00e4cd", 5, nullptr, 0, nullptr, nullptr), 6);
    char utf8[5] = {9, 9, 9, 9, 9};
    // The two bytes of U+00E4 are split by the end of the buffer: after "ab" only 0xC3 fits, and
    // the last two slots keep their 9.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"ab\u00e4cd", 5, utf8, 3, nullptr, nullptr), 0);
    EXPECT_EQ(std::string(utf8, 5), "ab\xc3\x09\x09");
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u00e4abcd", 5, utf8, 4, nullptr, nullptr), 0);
    // The letters a and b are written as \x61\x62 because they are hex digits and would otherwise
    // extend the \xa4 escape.
    EXPECT_EQ(std::string(utf8, 5), "\xc3\xa4\x61\x62\x09");
}

TEST(CodePage, RefusesBadArguments) {
    // Static, so that the lambdas can use the buffers without capturing them and still convert to
    // plain function pointers.
    static WCHAR wide[4];
    static char text[4];
    struct Case {
        int (*call)();
        DWORD error;
    };
    // Lengths of 0 and -2 are refused here, unlike the -1 of a terminated string. Flags are judged
    // by code page: MB_PRECOMPOSED is an invalid flag for UTF-8.
    const Case cases[] = {
        {[] { return MultiByteToWideChar(850, 0, "a", -1, wide, 4); }, ERROR_INVALID_PARAMETER},
        {[] { return MultiByteToWideChar(CP_ACP, 0, nullptr, -1, wide, 4); }, ERROR_INVALID_PARAMETER},
        {[] { return MultiByteToWideChar(CP_ACP, 0, "a", 0, wide, 4); }, ERROR_INVALID_PARAMETER},
        {[] { return MultiByteToWideChar(CP_ACP, 0, "a", -1, nullptr, 4); }, ERROR_INVALID_PARAMETER},
        {[] { return MultiByteToWideChar(CP_ACP, MB_COMPOSITE, "a", -1, wide, 4); }, ERROR_INVALID_FLAGS},
        {[] { return MultiByteToWideChar(CP_UTF8, MB_PRECOMPOSED, "a", -1, wide, 4); }, ERROR_INVALID_FLAGS},
        {[] { return WideCharToMultiByte(CP_ACP, 0, u"a", -2, text, 4, nullptr, nullptr); }, ERROR_INVALID_PARAMETER},
        {[] { return WideCharToMultiByte(CP_UTF8, 0, u"a", -1, text, 4, "?", nullptr); }, ERROR_INVALID_PARAMETER},
        {[] { return WideCharToMultiByte(CP_ACP, 0x10000, u"a", -1, text, 4, nullptr, nullptr); }, ERROR_INVALID_FLAGS},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SetLastError(0);
        EXPECT_EQ(cases[i].call(), 0) << i;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(cases[i].error)) << i;
    }
}

TEST(CodePage, UnmappableCharactersTakeTheDefault) {
    BOOL used = FALSE;
    EXPECT_EQ(ToNarrow(CP_ACP, u"a\u4e2db", nullptr, &used), "a?b");
    EXPECT_TRUE(used);
    // used is still TRUE from the call before, so this also shows that a clean conversion sets it
    // back to FALSE.
    EXPECT_EQ(ToNarrow(CP_ACP, u"ab", nullptr, &used), "ab");
    EXPECT_FALSE(used);
    EXPECT_EQ(ToNarrow(437, u"\u20ac", "_", &used), "_");
    // A surrogate pair is one character.
    EXPECT_EQ(ToNarrow(CP_ACP, u"x\U0001F600y"), "x?y");
}

// In the broken sample 0xC3 lacks its continuation byte and gives one U+FFFD, while the ( after it
// is kept. The bytes C0 AF and ED A0 80 are then replaced one by one, which makes five more.
TEST(CodePage, Utf8BothWays) {
    // The sample has characters of one, two, three and four UTF-8 bytes; the last is a surrogate
    // pair in the wide string.
    const std::u16string wide = u"K\u00e4se \u20ac \U0001F600";
    const std::string utf8 = "K\xc3\xa4se \xe2\x82\xac \xf0\x9f\x98\x80";
    EXPECT_EQ(ToNarrow(CP_UTF8, wide), utf8);
    EXPECT_EQ(ToWide(CP_UTF8, utf8), wide);
    // Broken, overlong and surrogate sequences become U+FFFD, or fail on request.
    EXPECT_EQ(ToWide(CP_UTF8, "a\xc3(\xc0\xaf\xed\xa0\x80"), u"a\ufffd(\ufffd\ufffd\ufffd\ufffd\ufffd");
    WCHAR out[8];
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xff", 2, out, 8), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
    // A lone surrogate has no UTF-8 form, so it becomes U+FFFD, which is EF BF BD.
    EXPECT_EQ(ToNarrow(CP_UTF8, std::u16string(1, char16_t{0xD800})), "\xef\xbf\xbd");
}

TEST(CodePage, Oem437GlyphsOnRequest) {
    EXPECT_EQ(ToWide(437, "\x01\x7f"), std::u16string(u"\u0001\u007f"));
    EXPECT_EQ(ToWide(437, std::string("\x01\x14\x7f", 3), MB_USEGLYPHCHARS), u"\u263a\u00b6\u2302");
    // For 1252 the flag is accepted but changes nothing.
    EXPECT_EQ(ToWide(1252, "\x01", MB_USEGLYPHCHARS), std::u16string(u"\u0001"));
}

TEST(WideCharCase, MapsAndClassifies) {
    struct Case {
        char16_t c, upper, lower;
        WORD type;
    };
    // The rows include characters that break a simple offset rule: U+00FF has its capital outside
    // Latin-1, U+00DF maps to itself both ways, and U+00D7 and U+00F7 are punctuation in the
    // middle of letters.
    const Case cases[] = {
        {u'a', u'A', u'a', C1_ALPHA | C1_LOWER | C1_XDIGIT},
        {u'Z', u'Z', u'z', C1_ALPHA | C1_UPPER},
        {u'5', u'5', u'5', C1_DIGIT | C1_XDIGIT},
        {u' ', u' ', u' ', C1_SPACE | C1_BLANK},
        {u'\t', u'\t', u'\t', C1_SPACE | C1_BLANK | C1_CNTRL},
        {u'\n', u'\n', u'\n', C1_SPACE | C1_CNTRL},
        {u'_', u'_', u'_', C1_PUNCT},
        {0x00E4, 0x00C4, 0x00E4, C1_ALPHA | C1_LOWER},
        {0x00D6, 0x00D6, 0x00F6, C1_ALPHA | C1_UPPER},
        {0x00DF, 0x00DF, 0x00DF, C1_ALPHA | C1_LOWER},
        {0x00FF, 0x0178, 0x00FF, C1_ALPHA | C1_LOWER},
        {0x0178, 0x0178, 0x00FF, C1_ALPHA | C1_UPPER},
        {0x0161, 0x0160, 0x0161, C1_ALPHA | C1_LOWER},
        {0x0153, 0x0152, 0x0153, C1_ALPHA | C1_LOWER},
        {0x017E, 0x017D, 0x017E, C1_ALPHA | C1_LOWER},
        {0x00B5, 0x039C, 0x00B5, C1_ALPHA | C1_LOWER},
        {0x00D7, 0x00D7, 0x00D7, C1_PUNCT},
        {0x00F7, 0x00F7, 0x00F7, C1_PUNCT},
        {0x00A0, 0x00A0, 0x00A0, C1_SPACE | C1_BLANK},
        {0x0085, 0x0085, 0x0085, C1_CNTRL},
        {0x03C3, 0x03A3, 0x03C3, C1_ALPHA | C1_LOWER},
        {0x0416, 0x0416, 0x0436, C1_ALPHA | C1_UPPER},
        {0x20AC, 0x20AC, 0x20AC, C1_PUNCT},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(WideCharToUpper(k.c), k.upper) << std::hex << int{k.c};
        EXPECT_EQ(WideCharToLower(k.c), k.lower) << std::hex << int{k.c};
        // Compares the whole mask, so an extra class bit fails as well as a lacking one.
        EXPECT_EQ(WideCharType(k.c), k.type) << std::hex << int{k.c};
    }
    // One matching bit is enough, and the result is exactly 1, not the matching bit, which for
    // C1_LOWER would be 2.
    EXPECT_EQ(WideCharIsType(u'q', C1_UPPER | C1_LOWER), 1);
    EXPECT_EQ(WideCharIsType(u'q', C1_DIGIT), 0);
}
