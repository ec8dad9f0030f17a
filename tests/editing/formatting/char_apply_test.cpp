/*
 * Applies character format changes to ranges, default formats, drop initials and table cells, and
 * reads formats back as summaries. Each range test builds a flow, marks two positions and compares
 * the resulting text byte for byte with text in which the attribute codes are spelled out. Partly
 * covered paragraphs get codes, while fully covered ones get a new default format through their
 * paragraph format. Offsets count bytes, and an attribute code takes 7 of them, so positions
 * behind an inserted code move on by 7.
 */
#include "editing/formatting/char_apply.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "editing/formatting/char_reading.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/layout_device.h"
#include "tables/model/table.h"
#include "tests/support/inline_code_text.h"
#include "tests/support/test_document.h"
#include "tests/support/test_flow.h"
#include "tests/support/test_table.h"

namespace {

// A change that sets the weight and nothing else. The unset format has its attribute groups marked
// as mixed, which means "leave alone", so the weight bit in mixed must be cleared as well as the
// bold value set.
CharFormat BoldChange() {
    CharFormat change;
    InitCharFormatUnset(&change);
    change.attributes = kAttrWeightBold;
    change.mixed &= ~1u;  // the weight group is set
    return change;
}

// A size needs no bit in mixed: a word field counts as set as soon as it holds something other
// than the unset value.
CharFormat SizeChange(int16_t size) {
    CharFormat change;
    InitCharFormatUnset(&change);
    change.size = size;
    return change;
}

// Flow must be called before P, Text or DefaultChars, since they all look up paragraphs in the
// flow it stores.
class CharApply : public ::testing::Test {
protected:
    TextFlow* Flow(std::initializer_list<std::string> texts) { return flow_ = MakeTextFlow(doc.get(), 0, texts); }
    Paragraph* P(int i) { return NthParagraph(flow_, i); }
    std::string Text(int i) { return ParagraphText(P(i)); }
    const CharFormat& Chars(int index) { return doc->charFormats.records[index]; }
    // The default characters are two steps away: the paragraph names a paragraph format, and that
    // record names the character format.
    const CharFormat& DefaultChars(int i) { return Chars(doc->paraFormats.records[P(i)->paraFormat].charFormat); }
    // The change is passed by value so that the callee works on a copy, while the positions are
    // passed by pointer because the call moves them.
    int Apply(TextPosition* start, TextPosition* end, CharFormat change, int mode = kCharApplyChange) {
        return ApplyCharFormatToRange(doc.get(), start, end, &change, mode);
    }
    TestDocument doc;
    TextFlow* flow_ = nullptr;
};

// The opening code goes in at 4 and fills bytes 4 to 10, so "bbb" now runs from 11 to 14 and the
// closing code follows at 14. The range moves from 4..7 to 11..14.
TEST_F(CharApply, AWordInsideAParagraphIsBracketedByCodesIntoTheChangeAndBack) {
    Flow({"aaa bbb ccc"});
    TextPosition start = PositionIn(P(0), 4), end = PositionIn(P(0), 7);
    ASSERT_EQ(Apply(&start, &end, BoldChange()), 1);
    EXPECT_EQ(Text(0), "aaa " + AttributeCodeText(kKindWeight, 7) + "bbb" +
                           AttributeCodeText(kKindWeight, kValueToBase) + " ccc");
    // The range now spans the word behind its opening code, in the new format.
    EXPECT_EQ(start.offset, 4 + kAttributeCodeLength);
    EXPECT_EQ(end.offset, 7 + kAttributeCodeLength);
    EXPECT_EQ(Chars(start.charFormat).attributes & kAttrWeight, kAttrWeightBold);
    EXPECT_EQ(Chars(start.charFormat).size, kTenPointSize);
    EXPECT_EQ(P(0)->paraFormat, 0) << "the paragraph's format is not touched";
    EXPECT_EQ(P(0)->flags & kChangeMarksText, kChangeMarksText);
}

TEST_F(CharApply, WholeParagraphsChangeTheirDefaultFormatAndGetNoCodes) {
    Flow({"first", "second", "third"});
    // Offset 6 is the end of "second", so both paragraphs are covered in full and the third is not
    // touched.
    TextPosition start = PositionIn(P(0), 0), end = PositionIn(P(1), 6);
    ASSERT_EQ(Apply(&start, &end, SizeChange(333)), 1);
    EXPECT_EQ(Text(0), "first");
    EXPECT_EQ(Text(1), "second");
    EXPECT_EQ(DefaultChars(0).size, 333);
    // Both started from format 0 and took the same change, so interning finds the same record for
    // the second one.
    EXPECT_EQ(P(0)->paraFormat, P(1)->paraFormat) << "one interned format shared";
    EXPECT_EQ(DefaultChars(0).attributes, kAttrWeightNormal) << "unset fields keep their value";
    EXPECT_EQ(P(2)->paraFormat, 0);
    EXPECT_EQ(P(0)->flags & kChangeMarksCharFormat, kChangeMarksCharFormat);
}

// A change ends with its paragraph, as each paragraph starts from its own default. So the first
// needs no closing code, the last needs an opening code of its own, and the fully covered middle
// one changes its default instead.
TEST_F(CharApply, ARangeAcrossParagraphsOpensInTheFirstAndClosesInTheLast) {
    Flow({"one two", "middle", "three four"});
    TextPosition start = PositionIn(P(0), 4), end = PositionIn(P(2), 5);
    ASSERT_EQ(Apply(&start, &end, BoldChange()), 1);
    EXPECT_EQ(Text(0), "one " + AttributeCodeText(kKindWeight, 7) + "two");
    EXPECT_EQ(Text(1), "middle");
    EXPECT_EQ(DefaultChars(1).attributes & kAttrWeight, kAttrWeightBold);
    EXPECT_EQ(Text(2),
              AttributeCodeText(kKindWeight, 7) + "three" + AttributeCodeText(kKindWeight, kValueToBase) + " four");
    // Only the opening code in the last paragraph lies before the end, which moves from 5 to 12.
    // The closing code stands behind it.
    EXPECT_EQ(end.offset, 5 + kAttributeCodeLength);
    EXPECT_EQ(P(0)->paraFormat, 0);
    EXPECT_EQ(P(2)->paraFormat, 0);
}

// The text is 28 bytes long and the range runs from 1 to 27. The old weight codes at 2 and 20 go,
// and the italic code stays because the change says nothing about italics. The old return to the
// base weight lay inside the range, so the closing code must lead to the base again for "g".
TEST_F(CharApply, CodesOfTheChangedKindInsideTheRangeAreDeletedOthersStay) {
    const std::string text = "ab" + AttributeCodeText(kKindWeight, 7) + "cd" + AttributeCodeText(kKindItalic, 1) + "e" +
                             AttributeCodeText(kKindWeight, kValueToBase) + "fg";
    Flow({text});
    TextPosition start = PositionIn(P(0), 1), end = PositionIn(P(0), static_cast<uint16_t>(text.size() - 1));
    ASSERT_EQ(Apply(&start, &end, BoldChange()), 1);
    EXPECT_EQ(Text(0), "a" + AttributeCodeText(kKindWeight, 7) + "bcd" + AttributeCodeText(kKindItalic, 1) + "ef" +
                           AttributeCodeText(kKindWeight, kValueToBase) + "g");
}

TEST_F(CharApply, AChangeThatMatchesTheTextAroundWritesNoClosingCode) {
    // The end lies in bold text: after the range the text stays bold.
    const std::string text = "ab" + AttributeCodeText(kKindWeight, 7) + "cdef";
    Flow({text});
    // The range runs from 1 to 12 of 13 bytes. In effect the bold code moves one character
    // forward, from 2 to 1.
    TextPosition start = PositionIn(P(0), 1), end = PositionIn(P(0), static_cast<uint16_t>(text.size() - 1));
    ASSERT_EQ(Apply(&start, &end, BoldChange()), 1);
    EXPECT_EQ(Text(0), "a" + AttributeCodeText(kKindWeight, 7) + "bcdef");
}

// This mode ignores the fields of the change. The range ends at 18, directly behind "cd", so both
// codes in it go and "cd" falls back to the default. The old return codes behind the range stay,
// although the new codes before them now format no character.
TEST_F(CharApply, ResetToTheParagraphDefaultRemovesEveryCodeInTheRange) {
    const std::string text = "ab" + AttributeCodeText(kKindWeight, 7) + AttributeCodeText(kKindSize, 300) + "cd" +
                             AttributeCodeText(kKindWeight, 0x8000) + AttributeCodeText(kKindSize, 0x8000) + "ef";
    Flow({text});
    TextPosition start = PositionIn(P(0), 0), end = PositionIn(P(0), 2 + 14 + 2);
    CharFormat unused;
    InitCharFormatUnset(&unused);
    ASSERT_EQ(Apply(&start, &end, unused, kCharApplyParagraphDefault), 1);
    // Back in the format in force at the range's end: bold at size 300.
    EXPECT_EQ(Text(0), "abcd" + AttributeCodeText(kKindSize, 300) + AttributeCodeText(kKindWeight, 7) +
                           AttributeCodeText(kKindWeight, 0x8000) + AttributeCodeText(kKindSize, 0x8000) + "ef");
}

TEST_F(CharApply, AStyleCodeInsideTheRangeIsFollowedByTheChangeAgain) {
    CharFormat styled = Chars(0);
    styled.style = 1;
    styled.size = 400;
    // The format must be interned before the style is added, because the style refers to it by
    // index.
    const int styledIndex = InternCharFormat(doc.get(), &styled, 0);
    CharStyle style{};
    std::strcpy(style.name, "Big");
    style.charFormat = static_cast<int16_t>(styledIndex);
    style.basedOn = 1;
    // The style has to get index 1, since the format above already names style 1 as its own.
    ASSERT_EQ(AddCharStyle(doc.get(), &style), 1);
    const std::string text = "ab" + AttributeCodeText(kKindStyle, styledIndex) + "cd";
    Flow({text});
    // Behind the "c": 2 characters, 7 bytes of style code and 1 more character make offset 10.
    TextPosition start = PositionIn(P(0), 1), end = PositionIn(P(0), 2 + kAttributeCodeLength + 1);
    // A style code brings in the style's own size of 400, which would end the change in the middle
    // of the range. That is why size 200 is written a second time directly after it.
    ASSERT_EQ(Apply(&start, &end, SizeChange(200)), 1);
    // Back to the size in force: the style's own, which "back to the base" names after a style code.
    EXPECT_EQ(Text(0), "a" + AttributeCodeText(kKindSize, 200) + "b" + AttributeCodeText(kKindStyle, styledIndex) +
                           AttributeCodeText(kKindSize, 200) + "c" + AttributeCodeText(kKindSize, kValueToBase) + "d");
}

// An empty range counts as success and does not leave a pair of codes without text between them.
TEST_F(CharApply, AnEmptyRangeChangesNothing) {
    Flow({"abc"});
    TextPosition start = PositionIn(P(0), 2), end = start;
    ASSERT_EQ(Apply(&start, &end, BoldChange()), 1);
    EXPECT_EQ(Text(0), "abc");
}

// Sixteen bytes are free. Bold and size need two opening codes, 14 bytes, which leaves 2, too few
// for a closing code of 7. The call reports 0 but does not take the opening codes back, so the
// paragraph stays 14 bytes longer.
TEST_F(CharApply, AParagraphAtItsLengthLimitRefusesTheCodesThatDoNotFit) {
    const uint16_t length = kMaxParagraphLength - 16;
    Flow({std::string(length, 'x')});
    ASSERT_EQ(P(0)->length, length);
    TextPosition start = PositionIn(P(0), 5), end = PositionIn(P(0), 6);
    CharFormat change = BoldChange();
    change.size = 300;
    // The two opening codes fit, the two closing ones no longer.
    EXPECT_EQ(Apply(&start, &end, change), 0);
    EXPECT_EQ(P(0)->length, length + 2 * kAttributeCodeLength);
    EXPECT_EQ(ParagraphText(P(0)).substr(0, 5), "xxxxx");
}

// The default format and the drop initial each have a character format of their own, so a change
// to one must not show in the other.
TEST_F(CharApply, DefaultFormatAndDropInitialTakeTheChange) {
    Flow({"text"});
    CharFormat big = SizeChange(500);
    ASSERT_EQ(UpdateParagraphCharFormat(doc.get(), P(0), &big), 1);
    EXPECT_EQ(DefaultChars(0).size, 500);

    ParagraphBaseFormat initial{};
    initial.flags = kDropInitialOn;
    initial.charFormat = 0;
    ASSERT_EQ(InternDropInitial(doc.get(), &initial), 0);
    CharFormat bold = BoldChange();
    ASSERT_EQ(ApplyCharFormatToDropInitial(doc.get(), P(0), &bold), 1);
    // Looked up only after the call, because the change gives the paragraph another format and
    // another drop initial record.
    const ParaFormat& format = doc->paraFormats.records[P(0)->paraFormat];
    const ParagraphBaseFormat& stored = doc->dropCaps.records[format.dropInitial];
    EXPECT_EQ(Chars(stored.charFormat).attributes & kAttrWeight, kAttrWeightBold);
    EXPECT_EQ(Chars(format.charFormat).size, 500) << "the text's own default stays";
}

TEST_F(CharApply, SummaryOfARangeUnsetsWhatDiffers) {
    const std::string text = "ab" + AttributeCodeText(kKindWeight, 7) + AttributeCodeText(kKindSize, 300) + "cd" +
                             AttributeCodeText(kKindWeight, 0x8000) + "ef";
    Flow({text, "next"});
    CharFormat out;
    // The range ends directly before the two codes. They format nothing inside it, so "ab" counts
    // as uniform.
    TextPosition start = PositionIn(P(0), 0), end = PositionIn(P(0), 2);
    GetRangeCharFormat(doc.get(), &start, &end, &out, 1);
    EXPECT_EQ(out.size, kTenPointSize);
    EXPECT_EQ(out.mixed, 0);

    // Over the whole text the size is first ten points and then 300, and the weight goes to bold
    // and back. Both are therefore reported as differing.
    end = PositionIn(P(0), static_cast<uint16_t>(text.size()));
    GetRangeCharFormat(doc.get(), &start, &end, &out, 1);
    EXPECT_EQ(out.size, kUnsetWord);
    EXPECT_EQ(out.mixed & 1u, 1u) << "weight differs";
    EXPECT_EQ(out.font, 0) << "the font is the same throughout";

    // From behind the codes (where a selection starts after a change) to the
    // codes at the end, which format no character: bold and 300 throughout.
    start = PositionIn(P(0), 2 + 14);
    end = PositionIn(P(0), 2 + 14 + 2);
    GetRangeCharFormat(doc.get(), &start, &end, &out, 1);
    EXPECT_EQ(out.size, 300);
    EXPECT_EQ(out.attributes & kAttrWeight, kAttrWeightBold);
    EXPECT_EQ(out.mixed & 1u, 0u);

    // Into the next paragraph, which starts from its default again.
    start = PositionIn(P(0), static_cast<uint16_t>(text.size() - 2));
    end = PositionIn(P(1), 2);
    GetRangeCharFormat(doc.get(), &start, &end, &out, 1);
    EXPECT_EQ(out.size, kUnsetWord);
}

// An empty cell of a cell block keeps the change in its own paragraph
// format and takes the font's height; reading the block counts it.
TEST_F(CharApply, AnEmptyCellTakesTheChangeInItsParagraphFormat) {
    // The row height is measured with real fonts, so a layout device must exist before the
    // document takes it as its font context.
    if (!LayoutDevice()) SetCurrentPrinter(nullptr);
    doc->fontContext = LayoutDevice();
    Table* table = MakeTextTable(doc.get(), 1, 2, "text");
    TableCell& empty = table->rows[0].firstCell[1];
    empty.flags = kCellEmpty;
    // Without a flow there is no paragraph to carry the format, so the cell's own paraFormat is
    // the only place for the change.
    empty.flow = nullptr;
    empty.paraFormat = 0;
    const int16_t height = empty.height;
    CharFormat change = SizeChange(500);
    ASSERT_EQ(ApplyCharFormatToCells(doc.get(), nullptr, table, 0, 1, 0, 1, &change, kCharApplyChange), 1);
    EXPECT_EQ(Chars(doc->paraFormats.records[empty.paraFormat].charFormat).size, 500);
    EXPECT_EQ(Chars(doc->paraFormats.records[0].charFormat).size, kTenPointSize) << "format 0 itself stays";
    EXPECT_GT(empty.height, height);
    // The cell must be higher than the font size itself, not just higher than before.
    EXPECT_GT(empty.height, 500);

    // Read over both cells: the size differs, the weight does not.
    CharFormat out;
    // First and last index of the rows and of the columns, both included: row 0, cells 0 and 1.
    const int rows[2] = {0, 0}, columns[2] = {0, 1};
    GetCellBlockCharFormat(doc.get(), table, rows, columns, &out, 1);
    EXPECT_EQ(out.size, kUnsetWord);
    EXPECT_EQ(out.mixed & 1u, 0u);

    // Back to the paragraph default changes nothing of an empty cell's own format.
    const int16_t own = empty.paraFormat;
    ASSERT_EQ(ApplyCharFormatToCells(doc.get(), nullptr, table, 0, 1, 0, 1, &change, kCharApplyParagraphDefault), 1);
    EXPECT_EQ(empty.paraFormat, own);
    FreeScreenFonts(doc.get());
}

}  // namespace
