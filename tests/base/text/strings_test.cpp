/*
 * Pins down the behaviour of the string helpers: copying, searching, comparing, case mapping,
 * character classes and conversions between ANSI, OEM and wide text. Most checks run through small
 * tables of inputs and results. Texts are single bytes in code page 1252, so many cases use bytes
 * above 0x7F, which are negative where char is signed. Buffers are often filled with a marker
 * first, so that a write past the allowed size shows.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/memory/allocator.h"
#include "base/text/strings.h"

namespace {

// Reduces a comparison result to -1, 0 or 1, since the size of the difference varies: for -5 it
// computes 0 - 1 = -1.
int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

TEST(StringLayer, CopyAppendAndDuplicate) {
    char buffer[16] = "xyz";
    // A null source counts as an empty text, so the old content is cleared.
    EXPECT_EQ(StrCopy(buffer, nullptr), buffer);
    EXPECT_STREQ(buffer, "");
    StrCopy(buffer, "ab");
    EXPECT_EQ(StrCat(buffer, nullptr), buffer);
    EXPECT_STREQ(StrCat(buffer, "cd"), "abcd");
    EXPECT_EQ(StrLen(buffer), 4);
    EXPECT_EQ(StrDup(nullptr), nullptr);
    char* copy = StrDup("h\xe9llo");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "h\xe9llo");
    // Five characters and the terminator need at least 6 bytes.
    EXPECT_GE(MemSize(copy), 6u);
    // The copy comes from the program's own allocator and has to go back to it.
    MemFree(copy);
}

TEST(StringLayer, CopyNFillsExactlyNBytes) {
    struct Case {
        const char* source;
        size_t n;
        const char* expected;
        size_t expectedSize;
    };
    const Case cases[] = {
        {"abc", 3, "abc", 3},         // exactly n: no terminator
        {"abcdef", 3, "abc", 3},      // longer: cut, no terminator
        {"ab", 5, "ab\0\0\0", 5},     // shorter: zero-filled to n
        {nullptr, 4, "\0\0\0\0", 4},  // NULL: zeros
    };
    for (const Case& k : cases) {
        // The largest n is 5, so the 8 bytes always leave a '#' at index n to check.
        char target[8];
        std::memset(target, '#', sizeof target);
        EXPECT_EQ(StrCopyN(target, k.source, k.n), target);
        EXPECT_EQ(std::string(target, k.expectedSize), std::string(k.expected, k.expectedSize));
        EXPECT_EQ(target[k.n], '#') << "wrote past n";
    }
    EXPECT_EQ(StrCopyN(nullptr, nullptr, 4), nullptr);
}

TEST(StringLayer, Search) {
    const char* path = "a/b/c";
    EXPECT_EQ(StrFindChar(path, '/'), path + 1);
    EXPECT_EQ(StrFindChar(path, 0x100 + '/'), path + 1);  // low byte only
    EXPECT_EQ(StrFindChar(path, 'x'), nullptr);
    EXPECT_EQ(StrFindLastChar(path, '/'), path + 3);
    // Searching for 0 finds the terminator, here at index 5.
    EXPECT_EQ(StrFindLastChar(path, 0), path + 5);
    EXPECT_EQ(StrFindString(path, "b/"), path + 2);
    const char* hello = "Hello World";
    EXPECT_EQ(StrFindNoCase(hello, "WORLD"), hello + 6);
    EXPECT_EQ(StrFindNoCase(hello, "worlds"), nullptr);
    // The literal is split because 'e' is a hex digit and would otherwise be read as part of the
    // \xdf escape.
    const char* german =
        "Gr\xd6\xdf"
        "e";
    EXPECT_EQ(StrFindNoCase(german,
                            "\xf6\xdf"
                            "E"),
              german + 2);
}

TEST(StringLayer, Comparisons) {
    struct Case {
        int (*compare)(const char*, const char*);
        const char* a;
        const char* b;
        int sign;
    };
    // The folding direction decides the order of characters between the two cases. '_' is 0x5F:
    // above 'A' (0x41) when folding to upper case, but below 'a' (0x61) when folding to lower
    // case. The row with \xe4 and z shows that StrCmp compares unsigned bytes.
    const Case cases[] = {
        {StrCmp, "abc", "abc", 0},
        {StrCmp, "abc", "abd", -1},
        {StrCmp, "\xe4", "z", 1},
        {StrCmpUnsigned, "ab", "a", 1},
        {StrCmpUnsigned, "\x80", "\x7f", 1},
        {StrCmpNoCase, "Hello", "hELLO", 0},
        {StrCmpNoCase, "a_", "aA", 1},
        {StrCmpLowerCase, "a_", "aA", -1},
        {StrCmpNoCase, "\xc4rger", "\xe4RGER", 0},
        {StrCmpLowerCase, "\xc4rger", "\xe4RGER", 0},
        {StrCmpNoCase, "abc", "abcd", -1},
        {StrCmpLowerCase, "abcd", "ABC", 1},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(Sign(k.compare(k.a, k.b)), k.sign) << k.a << " / " << k.b;
    }
    EXPECT_EQ(StrCmp("b", "a"), 1);  // the difference of the bytes
    // The result is the difference of the folded characters, 65 - 67 = -2.
    EXPECT_EQ(StrCmpNoCase("a", "C"), 'A' - 'C');
}

TEST(StringLayer, BoundedComparisons) {
    // Buffers end right at the terminators, so a read past them is caught.
    const char a[] = "abc";
    const char b[] = "ABC";
    // The limit of 10 is longer than the texts, so the comparison has to end at the terminators.
    EXPECT_EQ(StrCmpNoCaseN(a, b, 10), 0);
    EXPECT_EQ(StrCmpLowerCaseN(a, b, 10), 0);
    EXPECT_EQ(StrCmpN("abcX", "abcY", 3), 0);
    EXPECT_LT(StrCmpN("abcX", "abcY", 4), 0);
    EXPECT_EQ(StrCmpN("a", "b", 0), 0);
    // With a count of 0 this function returns 1 where StrCmpN returns 0, so the two cannot be
    // exchanged without looking at the callers.
    EXPECT_EQ(StrCmpNUnsigned("a", "a", 0), 1);
    EXPECT_EQ(StrCmpNUnsigned("ab", "ac", 1), 0);
    EXPECT_EQ(StrCmpNoCaseN("abX", "ABy", 2), 0);
    EXPECT_EQ(StrCmpLowerCaseN("abX", "ABy", 2), 0);
    EXPECT_LT(StrCmpLowerCaseN("abX", "ABy", 3), 0);
}

TEST(StringLayer, CaseOfEveryByteStaysIn1252) {
    struct Case {
        unsigned char byte, upper, lower;
    };
    // 0xFF and 0x9F are a pair although they lie far apart. 0xDF, 0xB5, 0xF7 and 0xD7 have no
    // partner in the code page and map to themselves.
    const Case cases[] = {
        {'a', 'A', 'a'},    {'Z', 'Z', 'z'},    {'_', '_', '_'},    {'5', '5', '5'},    {0xE4, 0xC4, 0xE4},
        {0xC4, 0xC4, 0xE4}, {0xFE, 0xDE, 0xFE}, {0x9A, 0x8A, 0x9A}, {0x8A, 0x8A, 0x9A}, {0x9C, 0x8C, 0x9C},
        {0x9E, 0x8E, 0x9E}, {0xFF, 0x9F, 0xFF}, {0x9F, 0x9F, 0xFF}, {0xDF, 0xDF, 0xDF}, {0xB5, 0xB5, 0xB5},
        {0xF7, 0xF7, 0xF7}, {0xD7, 0xD7, 0xD7}, {0x80, 0x80, 0x80}, {0x00, 0x00, 0x00},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(CharToUpper(k.byte), k.upper) << std::hex << int{k.byte};
        EXPECT_EQ(CharToLower(k.byte), k.lower) << std::hex << int{k.byte};
    }
    EXPECT_EQ(CharToUpper(0x100 + 'a'), 'A');
    // A byte mapped to 0 would end a text early, so no other byte may become 0.
    for (int b = 1; b < 256; ++b) {
        EXPECT_NE(CharToUpper(b), 0);
        EXPECT_NE(CharToLower(b), 0);
    }
}

TEST(StringLayer, CaseOfTexts) {
    char text[] =
        "Gr\xfc\xdf"
        "e \xff\xe9 a_z";
    EXPECT_STREQ(UpperCaseString(text),
                 "GR\xdc\xdf"
                 "E \x9f\xc9 A_Z");
    EXPECT_STREQ(LowerCaseString(text),
                 "gr\xfc\xdf"
                 "e \xff\xe9 a_z");
    // The buffer version goes by its count and not by a terminator: it passes the 0 at index 1,
    // still changes the byte at index 3, and leaves the 'x' at index 4.
    char buffer[5] = {'a', 0, 'b', '\xe4', 'x'};
    EXPECT_EQ(UpperCaseBuffer(buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 5), std::string("A\0B\xc4x", 5));
}

TEST(StringLayer, CharacterClasses) {
    // Just the low byte counts: 0x120 is taken as 0x20, a blank, and 0x10D as 0x0D. In the same
    // way 0x141 below is 'A', not a space.
    for (int c : {9, 10, 11, 12, 13, 32, 0x120, 0x10D}) EXPECT_EQ(IsSpaceChar(c), 1) << c;
    for (int c : {0, 8, 14, 31, 33, 0xA0, 0x141}) EXPECT_EQ(IsSpaceChar(c), 0) << c;
    for (int c : {0, 1, 31, 127}) EXPECT_EQ(IsControlChar(c), 1) << c;
    // Here the whole value counts: 1 is a control character, but 256 + 1 is not.
    for (int c : {-1, -128, 32, 128, 0x81, 255, 256 + 1}) EXPECT_EQ(IsControlChar(c), 0) << c;
}

TEST(StringLayer, OemConversions) {
    char text[8];
    OemToAnsiText("\x84\x81\x0f", text);
    EXPECT_STREQ(text, "\xe4\xfc\xa4");
    AnsiToOemText(text, text);  // in place
    EXPECT_STREQ(text, "\x84\x81\x0f");
    EXPECT_EQ(AnsiToOemChar(0x80), 0x80);
    EXPECT_EQ(AnsiToOemChar(0xE4), 0x84);
    // 0xC0 has no counterpart in the OEM set and falls back to the plain letter, so this
    // conversion cannot be undone.
    EXPECT_EQ(AnsiToOemChar(0xC0), 'A');
    EXPECT_EQ(OemToAnsiChar(0xC4), 0x97);
    EXPECT_EQ(OemToAnsiChar(0xE1), 0xDF);
    EXPECT_EQ(OemToAnsiChar('q'), 'q');
}

TEST(StringLayer, WideConversionsStayInTheirBuffers) {
    WCHAR wide[8];
    // With a length of -1 the terminator is converted and counted too: 6 characters give 7. The
    // byte 0x80 becomes the euro sign, U+20AC.
    EXPECT_EQ(NarrowToWide(0, "K\xe4se \x80", -1, wide, 8), 7);
    EXPECT_EQ(std::u16string(wide), u"K\u00e4se \u20ac");
    char narrow[8];
    EXPECT_EQ(WideToNarrow(0, wide, -1, narrow, 8), 7);
    EXPECT_STREQ(narrow, "K\xe4se \x80");

    // Too long: cut and terminated inside the buffer, nothing written beyond.
    char small[6];
    std::memset(small, '#', sizeof small);
    // The 0 reports that the text was cut, yet the buffer still holds a usable "abc".
    EXPECT_EQ(WideToNarrow(0, u"abcdefgh", -1, small, 4), 0);
    EXPECT_STREQ(small, "abc");
    EXPECT_EQ(small[4], '#');
    WCHAR smallWide[6] = {9, 9, 9, 9, 9, 9};
    EXPECT_EQ(NarrowToWide(0, "abcdefgh", -1, smallWide, 4), 0);
    EXPECT_EQ(std::u16string(smallWide), u"abc");
    EXPECT_EQ(smallWide[4], 9);

    // A size of 1 converts one character and writes no terminator.
    char one[2] = {'#', '#'};
    WideToNarrow(0, u"\u00fc", -1, one, 1);
    EXPECT_EQ(one[0], '\xfc');
    EXPECT_EQ(one[1], '#');

    // An explicit count is terminated behind the converted part.
    std::memset(narrow, '#', sizeof narrow);
    EXPECT_EQ(WideToNarrow(0, u"abcdef", 3, narrow, 8), 3);
    EXPECT_STREQ(narrow, "abc");
    // Without a buffer the call returns the size needed, one character plus the terminator.
    EXPECT_EQ(WideToNarrow(0, u"x", -1, nullptr, 0), 2);

    // A counted text that fills its buffer exactly keeps its last character.
    char exact[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(WideToNarrow(0, u"abcdef", 3, exact, 3), 3);
    EXPECT_EQ(std::string(exact, 4), "abc#");
    WCHAR exactWide[4] = {9, 9, 9, 9};
    EXPECT_EQ(NarrowToWide(0, "abcdef", 3, exactWide, 3), 3);
    // The marker 9 is the tab character, so "\t" in fourth place means that nothing was written
    // there.
    EXPECT_EQ(std::u16string(exactWide, 4), u"abc\t");
}

TEST(StringLayer, OrderPair) {
    struct Case {
        int32_t a, b, first, second;
    };
    const Case cases[] = {{5, 3, 3, 5}, {3, 5, 3, 5}, {-1, -7, -7, -1}, {4, 4, 4, 4}};
    // Each case is taken as a copy because OrderPair swaps the two values in place and the table
    // is const.
    for (Case k : cases) {
        OrderPair(&k.a, &k.b);
        EXPECT_EQ(k.a, k.first);
        EXPECT_EQ(k.b, k.second);
    }
}
