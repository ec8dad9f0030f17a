/*
 * Character formats are selected for measuring, and the tests watch the two shared records this
 * changes: fontCache, whose slots hold the loaded fonts, and measuringFont, which describes the
 * selected one. GetCachedFont finds or fills a slot, SelectCharFormatFont also makes the font
 * current, and each format record remembers its slot. Both shared records outlive a single test,
 * so a test that depends on the order of use must first clear the cache. The last tests check how
 * raised text changes the measures and how attribute codes alter a running format.
 */
#include "layout/formatter/font_cache.h"

#include <gtest/gtest.h>

#include "document/formats/char_formats.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "layout/formatter/attribute_codes.h"
#include "platform/drawing/drawing_context.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"

namespace {

class FontCache : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override { ASSERT_NE(d.doc(), nullptr); }
    LayoutDocument d;
};

TEST_F(FontCache, SelectingTheSameFormatAgainLoadsNothing) {
    const int f = d.CharFormatOf("Arial", 200);
    DrawingContext* c = d.doc()->fontContext;
    ASSERT_EQ(SelectCharFormatFont(d.doc(), f, c), 1);
    // The address of the width table is kept, not its contents: the same address afterwards shows
    // that the table was not replaced.
    const int32_t* widths = measuringFont.widths;
    const int slot = measuringFont.slot;
    EXPECT_GT(measuringFont.ascent, 0);
    measuringFont.ascent = -1;  // a reload would overwrite it
    ASSERT_EQ(SelectCharFormatFont(d.doc(), f, c), 1);
    EXPECT_EQ(measuringFont.ascent, -1);
    EXPECT_EQ(measuringFont.widths, widths);
    EXPECT_EQ(d.doc()->charFormats.records[f].fontSlot, slot) << "the format keeps its slot as a hint";
}

TEST_F(FontCache, AFullCacheReplacesTheLeastRecentlyUsedSlot) {
    // Fonts left by earlier tests would take slots and have their own place in the order of use,
    // so the cache is emptied first.
    FreeScreenFonts(nullptr);
    int formats[kFontCacheSlots + 1];
    // Each format has a different size and so needs a slot of its own; there is one format more
    // than there are slots.
    for (int i = 0; i <= kFontCacheSlots; ++i) formats[i] = d.CharFormatOf("Arial", 100 + i);
    for (int i = 0; i < kFontCacheSlots; ++i) ASSERT_GE(GetCachedFont(d.doc(), formats[i]), 0);
    const int oldest = GetCachedFont(d.doc(), formats[1]);  // format 0 is now the least recently used
    // The slot is noted now because the format that takes it over is loaded only at the end.
    const int slot0 = d.doc()->charFormats.records[formats[0]].fontSlot;
    ASSERT_EQ(SelectCharFormatFont(d.doc(), formats[0], d.doc()->fontContext), 1);
    GetCachedFont(d.doc(), formats[0]);
    // Using all the others once more makes format 0 the oldest again, although it is still the
    // selected one.
    for (int i = 1; i < kFontCacheSlots; ++i) GetCachedFont(d.doc(), formats[i]);
    // Format 0 was used before all others again, but it is selected for
    // measuring: it still goes, and is deselected there first.
    const int taken = GetCachedFont(d.doc(), formats[kFontCacheSlots]);
    // The new font must land in exactly the slot that format 0 had, since every other slot was
    // used later.
    EXPECT_EQ(taken, slot0);
    EXPECT_EQ(measuringFont.widths, nullptr) << "the measuring record no longer names the freed font";
    EXPECT_NE(oldest, taken);
    EXPECT_EQ(fontCache[taken].charFormat, static_cast<uint32_t>(formats[kFontCacheSlots]));
}

TEST_F(FontCache, NewContentsOfADocumentMeasureWithTheirOwnFonts) {
    Document* doc = d.doc();
    DrawingContext* c = doc->fontContext;
    const int big = d.CharFormatOf("Arial", 2400);
    ASSERT_EQ(SelectCharFormatFont(doc, big, c), 1);
    const int32_t bigAscent = measuringFont.ascent;
    // The document's contents are made afresh (a file read into its view, or a
    // document made where a freed one was): the same format number now
    // stands for a small font.
    ASSERT_EQ(InitDocument(doc, nullptr), 1);
    // The drawing context is put back because InitDocument makes the document's contents afresh,
    // and the selection below needs it.
    doc->fontContext = c;
    // The whole test rests on this equality: a cache that went by document and format number alone
    // would find the big font again.
    ASSERT_EQ(d.CharFormatOf("Arial", 200), big);
    ASSERT_EQ(SelectCharFormatFont(doc, big, c), 1);
    // The sizes differ by a factor of twelve; asking for only five leaves room for rounding in the
    // font's measures.
    EXPECT_LT(measuringFont.ascent * 5, bigAscent);
}

TEST_F(FontCache, RaisedAndLoweredTextShiftsTheBaselineAndTheRow) {
    CharFormat raised = d.doc()->charFormats.records[0];
    raised.offset = 33;
    raised.raisedSize = 60;
    const int r = InternCharFormat(d.doc(), &raised, 0);
    // 33 % of 278 is 91.74, which is rounded to 92 and not cut off to 91; the lowered text below
    // gives the same amount with a minus sign.
    EXPECT_EQ(GetBaselineShift(d.doc(), r), 92) << "278 units of 10 points, 33 % of them";
    raised.offset = -33;
    EXPECT_EQ(GetBaselineShift(d.doc(), InternCharFormat(d.doc(), &raised, 0)), -92);
    CharFormat small = d.doc()->charFormats.records[0];
    small.size = 100;  // 60 % of 167
    // The font of size 100 is measured by itself first, because the raised format must load this
    // same reduced size. Its values are copied before the next selection overwrites measuringFont.
    ASSERT_EQ(SelectCharFormatFont(d.doc(), InternCharFormat(d.doc(), &small, 0), d.doc()->fontContext), 1);
    const int32_t smallAscent = measuringFont.ascent, smallDescent = measuringFont.descent;
    ASSERT_EQ(SelectCharFormatFont(d.doc(), r, d.doc()->fontContext), 1);
    EXPECT_EQ(measuringFont.ascent, smallAscent + 92) << "a 60 % font raised by 92 units";
    // Raising adds to the ascent only; the part below the baseline stays that of the small font.
    EXPECT_EQ(measuringFont.descent, smallDescent);
}

TEST_F(FontCache, AttributeCodesChangeTheRunningFormat) {
    Paragraph* p = d.Add("x");
    const CharFormat base = d.doc()->charFormats.records[0];
    char code[kAttributeCodeLength];
    struct Case {
        int kind, value;
        uint16_t attributes;
    } cases[] = {
        {kKindWeight, kAttrWeightBold, kAttrWeightBold},
        {kKindItalic, 1, kAttrWeightNormal | kAttrItalic},
        {kKindHidden, 1, kAttrWeightNormal | kAttrHidden},
        {kKindUnused11, 1, kAttrWeightNormal},  // kinds 11 and 16 change nothing
        {kKindUnused16, 1, kAttrWeightNormal},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh copy, so the attributes of one code do not add up with
        // those of the next.
        CharFormat running = base;
        WriteAttributeCode(c.kind, c.value, code);
        ApplyAttributeCode(d.doc(), p, code, &running);
        // A weight replaces the weight already there, so bold stands alone, while italic and
        // hidden are added to the normal weight.
        EXPECT_EQ(running.attributes, c.attributes) << c.kind;
    }
    CharFormat running = base;
    // The size is first moved away from the paragraph's own, otherwise a code that did nothing
    // would pass as well.
    running.size = 400;
    WriteAttributeCode(kKindSize, kValueToBase, code);
    ApplyAttributeCode(d.doc(), p, code, &running);
    EXPECT_EQ(running.size, base.size) << "back to the paragraph's own size";
    // A style code naming no format of the document falls back to the
    // paragraph's format instead of reading past the pool.
    running.size = 400;
    // The number is far beyond the few formats this document holds, so it cannot name one of them
    // by chance.
    WriteAttributeCode(kKindStyle, 30000, code);
    ApplyAttributeCode(d.doc(), p, code, &running);
    EXPECT_EQ(running.size, base.size);
}

}  // namespace
