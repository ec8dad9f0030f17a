/*
 * Checks the codes embedded in paragraph text: their bytes, the steps over them in both
 * directions, the refusal of damaged ones, and the codes written to get from one character format
 * to another. Helpers build the codes as std::string, and lengths are passed along throughout
 * because codes contain zero bytes. NextUnitOffset and PreviousUnitOffset turn one offset in a
 * text into the neighbouring boundary, so a walk is a loop over them. WriteFormatTransition fills
 * the caller's buffer and returns the number of bytes written.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/formats/char_formats.h"
#include "document/formats/format_table.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "tests/support/inline_code_text.h"
#include "tests/support/test_document.h"

TEST(InlineCodes, AttributeCodeLayout) {
    const std::string code = AttributeCodeText(kKindWeight, 0x8000);
    // Seven bytes: the marker 0x01, the kind, the value with its low byte first (0x8000 gives 00
    // 80), two zero bytes and the marker again. Having it at both ends lets a code be recognised
    // from behind as well.
    const char expected[] = {0x01, 8, 0x00, static_cast<char>(0x80), 0, 0, 0x01};
    EXPECT_EQ(code, std::string(expected, sizeof expected));
}

// Every unit of a mixed text is stepped over whole, forwards and backwards,
// and both walks visit the same boundaries.
TEST(InlineCodes, WalksStepOverWholeCodesInBothDirections) {
    // The length is given because the anchor contains zero bytes, at which a plain C string would
    // end.
    const std::string anchor("\x02\x00\x00\x01\x00\x11\x22\x33\x44\x02", 10);
    // The contents of two fields repeat marker bytes: forty times 0x03, which opens a field, and
    // 0x01, which opens an attribute code. A walk that looked for markers instead of using the
    // stored length would stop inside them.
    const std::string parts[] = {"a",
                                 "b",
                                 AttributeCodeText(kKindItalic, 1),
                                 FieldCodeText(5, ""),
                                 "\x04",
                                 FieldCodeText(10, std::string(40, '\x03')),
                                 anchor,
                                 "\t",
                                 FieldCodeText(18, "\x01"),
                                 "z"};
    std::string text;
    std::vector<uint16_t> bounds{0};
    for (const auto& p : parts) {
        text += p;
        bounds.push_back(static_cast<uint16_t>(text.size()));
    }
    const uint16_t length = static_cast<uint16_t>(text.size());
    std::vector<uint16_t> forward{0};
    for (uint16_t at = 0; at < length;) forward.push_back(at = NextUnitOffset(text.data(), length, at));
    EXPECT_EQ(forward, bounds);
    std::vector<uint16_t> backward{length};
    // Inserting at the front puts the offsets in rising order, so they can be compared with bounds
    // directly.
    for (uint16_t at = length; at > 0;) backward.insert(backward.begin(), at = PreviousUnitOffset(text.data(), at));
    EXPECT_EQ(backward, bounds);
}

TEST(InlineCodes, EmptyFieldIsEightBytes) {
    const std::string field = FieldCodeText(3, "");
    ASSERT_EQ(field.size(), 8u);
    EXPECT_EQ(InlineUnitLength(field.data(), field.size()), 8u);
    EXPECT_EQ(PreviousUnitOffset(field.data(), 8), 0);
}

TEST(InlineCodes, BackwardStepAfterAttributeLandsBetweenCodeAndLetter) {
    const std::string text = "ab" + AttributeCodeText(kKindWeight, 7);
    // The text is 2 + 7 = 9 bytes long. One step back from 9 crosses the code alone and stops at
    // 2, after the "b".
    EXPECT_EQ(PreviousUnitOffset(text.data(), static_cast<uint16_t>(text.size())), 2);
}

// Damaged codes never make a walk leave the text.
TEST(InlineCodes, DamagedCodesAreNotTrusted) {
    struct Case {
        std::string text;
    };
    const Case cases[] = {
        {std::string("\x03\xFF\xFF\x01xx", 6)},            // length far past the end
        {std::string("\x01\x08\x00\x80\x00\x00\x07", 7)},  // wrong closing byte
        {std::string("x\x02", 2)},                         // anchor cut off
    };
    for (const Case& c : cases) {
        const uint16_t length = static_cast<uint16_t>(c.text.size());
        for (uint16_t at = 0; at < length;) {
            uint16_t next = NextUnitOffset(c.text.data(), length, at);
            // A step must move on by at least one byte, or the loop would not end, and must not
            // pass the end of the text.
            ASSERT_GT(next, at);
            ASSERT_LE(next, length);
            at = next;
        }
        for (uint16_t at = length; at > 0;) {
            uint16_t previous = PreviousUnitOffset(c.text.data(), at);
            ASSERT_LT(previous, at);
            at = previous;
        }
        EXPECT_EQ(CheckParagraphText(nullptr, c.text.data(), length), 0) << testing::PrintToString(c.text);
    }
}

namespace {

// from and to each edit a fresh copy of the base format; expected holds the codes that lead from
// the first to the second, and is empty if nothing is to be written.
struct TransitionCase {
    const char* what;
    void (*from)(CharFormat*);
    void (*to)(CharFormat*);
    std::string expected;
};

}  // namespace

// Transitions compare field by field; a value equal to the base format's is
// written as "back to the base".
TEST(InlineCodes, FormatTransitions) {
    TestDocument doc;
    // A copy, not a reference: the pool grows further down, and growing can move its records.
    const CharFormat base = doc->charFormats.records[0];
    const Paragraph paragraph{};  // paragraph format 0, whose base is format 0
    // The low four bits of attributes hold the weight, and bit 0x80 is italic. The value 0x8000 in
    // a code means back to the base, while a size of 0x8000 in a request means unset and writes
    // nothing. An offset of -5 is written as one byte, 256 - 5 = 251.
    const TransitionCase cases[] = {
        {"equal", [](CharFormat*) {}, [](CharFormat*) {}, ""},
        {"bold back to base", [](CharFormat* f) { f->attributes = (f->attributes & ~0xF) | 7; }, [](CharFormat*) {},
         AttributeCodeText(kKindWeight, 0x8000)},
        {"to bold", [](CharFormat*) {}, [](CharFormat* f) { f->attributes = (f->attributes & ~0xF) | 7; },
         AttributeCodeText(kKindWeight, 7)},
        {"size and italic", [](CharFormat*) {},
         [](CharFormat* f) {
             f->size = 200;
             f->attributes |= 0x80;
         },
         AttributeCodeText(kKindSize, 200) + AttributeCodeText(kKindItalic, 1)},
        {"unset size left alone", [](CharFormat*) {}, [](CharFormat* f) { f->size = static_cast<int16_t>(0x8000); },
         ""},
        {"mixed weight skipped", [](CharFormat* f) { f->mixed = 1; },
         [](CharFormat* f) { f->attributes = (f->attributes & ~0xF) | 7; }, ""},
        {"offset down", [](CharFormat*) {}, [](CharFormat* f) { f->offset = -5; }, AttributeCodeText(kKindOffset, 251)},
    };
    for (const TransitionCase& c : cases) {
        CharFormat from = base, to = base;
        c.from(&from);
        c.to(&to);
        // Room for one code of every kind.
        char out[kAttributeKindCount * kAttributeCodeLength];
        const int n = WriteFormatTransition(doc.get(), &paragraph, &from, &to, out);
        EXPECT_EQ(std::string(out, n), c.expected) << c.what;
    }

    // A change of character style writes the style's own format first.
    CharStyle* style = GrowPool(doc.get(), &doc->charStyles, 10);
    CharFormat* styleFormat = GrowPool(doc.get(), &doc->charFormats, 10);
    *styleFormat = base;
    // Style and format must name each other; both lines count on the new records being number 1 in
    // their pools.
    styleFormat->style = 1;
    style->charFormat = 1;
    CharFormat to = *styleFormat;
    char out[kAttributeKindCount * kAttributeCodeLength];
    // The call fills out before the string is built from it, because arguments are evaluated
    // before the constructor runs.
    EXPECT_EQ(std::string(out, WriteFormatTransition(doc.get(), &paragraph, &base, &to, out)),
              AttributeCodeText(kKindStyle, 1));
    EXPECT_EQ(std::string(out, WriteFormatTransition(doc.get(), &paragraph, &to, &base, out)),
              AttributeCodeText(kKindStyle, 0x8000));

    // A field the style's format sets otherwise than asked gets its own code,
    // even where the request agrees with the paragraph's base format.
    styleFormat->size = 300;
    // The request now equals the style's format, size 300 included. The size code therefore
    // carries 0x8000 and not 300: under a style, the style's format is what "back" refers to.
    to = *styleFormat;
    EXPECT_EQ(std::string(out, WriteFormatTransition(doc.get(), &paragraph, &base, &to, out)),
              AttributeCodeText(kKindStyle, 1) + AttributeCodeText(kKindSize, 0x8000));
    // The request returns to the base's size and weight while the style has size 300 and weight 7.
    // Both fields differ from the style, so they are written as plain values, not as 0x8000.
    to.size = base.size;
    to.attributes = static_cast<uint16_t>((to.attributes & ~0xF) | 7);
    styleFormat->attributes = to.attributes;
    // The weight 7 was put in to only to pass it on to the style; the request itself gets the
    // base's attributes back.
    to.attributes = base.attributes;
    EXPECT_EQ(std::string(out, WriteFormatTransition(doc.get(), &paragraph, &base, &to, out)),
              AttributeCodeText(kKindStyle, 1) + AttributeCodeText(kKindSize, base.size) +
                  AttributeCodeText(kKindWeight, base.attributes & 0xF));
}
