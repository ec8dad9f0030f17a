/*
 * Applies character and paragraph formatting through a view's selection and reads the result back.
 * The fixture builds a four-paragraph flow with a view on it, and a test places the anchor and
 * cursor before it calls an apply function. Character changes on a range show up as codes in the
 * paragraph text, while those at a caret go into the view's own typing format. Paragraph changes
 * show up as a new index into the document's format table. The last test goes the other way and
 * asks for one summary format of a selection.
 */
#include "editing/formatting/selection_apply.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "editing/formatting/char_apply.h"
#include "editing/formatting/char_reading.h"
#include "editing/formatting/para_apply.h"
#include "tests/support/inline_code_text.h"
#include "tests/support/test_document.h"
#include "tests/support/test_flow.h"

namespace {

class SelectionApply : public ::testing::Test {
protected:
    void SetUp() override {
        flow_ = MakeTextFlow(doc.get(), 0, {"one two three", "second", "third", "fourth"});
        view_ = MakeView(doc.get(), flow_);
    }
    Paragraph* P(int i) { return NthParagraph(flow_, i); }
    // Anchor and cursor may come in either order, so a backward selection is made by giving the
    // later position first. Tests that need a caret set the positions themselves, because this
    // helper switches the view to a text selection.
    void Select(int anchorParagraph, uint16_t anchorOffset, int cursorParagraph, uint16_t cursorOffset) {
        view_.anchor.position = PositionIn(P(anchorParagraph), anchorOffset);
        view_.cursor.position = PositionIn(P(cursorParagraph), cursorOffset);
        view_.selectionKind = kSelectionText;
    }
    TestDocument doc;
    TextFlow* flow_ = nullptr;
    DocumentView view_{};
};

TEST_F(SelectionApply, BoldOnASelectedWordWritesCodesAndKeepsTheSelectionOnTheWord) {
    Select(0, 8, 0, 4);  // selected backwards: "two "
    ASSERT_EQ(ApplyCharAttribute(flow_, &view_, kCharAttrWeight, kAttrWeightBold, 0), 1);
    // The code with value 7 opens the bold run and the one with kValueToBase ends it, so "three"
    // keeps the weight it had.
    EXPECT_EQ(ParagraphText(P(0)), "one " + AttributeCodeText(kKindWeight, 7) + "two " +
                                       AttributeCodeText(kKindWeight, kValueToBase) + "three");
    // The opening code goes in at offset 4, so the cursor moves behind it and still stands before
    // the "t" of "two".
    EXPECT_EQ(view_.cursor.position.offset, 4 + kAttributeCodeLength) << "the cursor came first";
    // The anchor steps over the closing code that stands at it.
    EXPECT_EQ(view_.anchor.position.offset, 8 + 2 * kAttributeCodeLength);
    EXPECT_TRUE(view_.charFormatStale);
    EXPECT_TRUE(doc->modified);
}

TEST_F(SelectionApply, ACaretChangeLeavesTheTextAndGoesIntoTheTypingFormat) {
    view_.cursor.position = PositionIn(P(0), 3);
    view_.anchor.position = view_.cursor.position;
    // The stale mark makes the first call fill charFormat from the text at the caret before it
    // sets italic. The weight checked below is set by neither call.
    view_.charFormatStale = 1;
    ASSERT_EQ(ApplyCharAttribute(flow_, &view_, kCharAttrItalic, 1, 0), 1);
    // The second change has to build on the pending format. Reading the text again would lose the
    // italic, since no code was written there.
    ASSERT_EQ(ApplyCharAttribute(flow_, &view_, kCharAttrSize, 300, 0), 1);
    EXPECT_EQ(ParagraphText(P(0)), "one two three");
    EXPECT_TRUE(view_.pendingFormat);
    EXPECT_TRUE(view_.charFormat.attributes & kAttrItalic);
    EXPECT_EQ(view_.charFormat.size, 300);
    EXPECT_EQ(view_.charFormat.attributes & kAttrWeight, kAttrWeightNormal) << "read from the text first";

    // A reset at the caret brings back the paragraph's default format.
    CharFormat unused;
    // With every field unset, this format carries no values, so the size and the cleared italic
    // below come from the mode passed with it.
    InitCharFormatUnset(&unused);
    ASSERT_EQ(ApplyCharFormatToSelection(flow_, &view_, &unused, kCharApplyParagraphDefault), 1);
    EXPECT_EQ(view_.charFormat.size, kTenPointSize);
    EXPECT_FALSE(view_.charFormat.attributes & kAttrItalic);
}

TEST_F(SelectionApply, ParagraphAttributesGoToTheSelectedParagraphs) {
    view_.cursor.position = PositionIn(P(1), 2);
    view_.anchor.position = view_.cursor.position;
    ASSERT_EQ(ApplyParaAttribute(&view_, kParaAttrFlags, 2), 1);  // centred
    // A paragraph holds an index into the document's format table, so its format is read through
    // that index. The neighbours must still point at record 0.
    EXPECT_EQ(doc->paraFormats.records[P(1)->paraFormat].flags & kParaAlignMask, 2);
    EXPECT_EQ(P(0)->paraFormat, 0);
    EXPECT_EQ(P(2)->paraFormat, 0);
    EXPECT_TRUE(view_.paraFormatStale);

    // The selection covers the first and third paragraphs only in part, yet a paragraph format
    // applies to them whole. The second is centred already and must end with both settings, so the
    // indent is merged into each paragraph's own format.
    Select(0, 2, 2, 1);
    ASSERT_EQ(ApplyParaAttribute(&view_, kParaAttrLeftIndent, 600), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(doc->paraFormats.records[P(i)->paraFormat].leftIndent, 600) << i;
    EXPECT_EQ(doc->paraFormats.records[P(1)->paraFormat].flags & kParaAlignMask, 2) << "alignment kept";
    EXPECT_EQ(P(3)->paraFormat, 0);
}

TEST_F(SelectionApply, AStyleGoesToTheSelectedParagraphsOnly) {
    ParaFormat styled = doc->paraFormats.records[0];
    styled.spaceBefore = 240;
    // This must be the number AddParaStyle gives to "Spaced" below. "Normal" is added first and
    // takes 0, which leaves 1.
    styled.paraStyle = 1;
    const int format = InternParagraphFormat(doc.get(), &styled, 0);
    ParaStyle normal{};
    std::strcpy(normal.name, "Normal");
    ASSERT_EQ(AddParaStyle(doc.get(), &normal), 0);
    ParaStyle spaced{};
    std::strcpy(spaced.name, "Spaced");
    spaced.paraFormat = static_cast<int16_t>(format);
    ASSERT_EQ(AddParaStyle(doc.get(), &spaced), 1);
    Select(0, 0, 3, 0);  // three paragraphs, ending at the start of the fourth
    ASSERT_EQ(ApplyParaStyle(doc.get(), flow_, &view_, 1), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(P(i)->paraFormat, format) << i;
    EXPECT_EQ(P(3)->paraFormat, 0);
    // Two styles exist, numbered 0 and 1, so 9 names none and the call reports 0.
    EXPECT_EQ(ApplyParaStyle(doc.get(), flow_, &view_, 9), 0);
}

TEST_F(SelectionApply, TheSelectionsFormatsAreReadAsSummaries) {
    Select(0, 4, 1, 3);
    ASSERT_EQ(ApplyCharAttribute(flow_, &view_, kCharAttrSize, 300, 0), 1);
    Select(0, 0, 1, 6);
    CharFormat chars;
    ASSERT_EQ(GetSelectionCharFormat(doc.get(), &view_, &chars), 1);
    // A value that differs within the selection is reported as unset, while one shared by the
    // whole selection, like the font, is returned as it is.
    EXPECT_EQ(chars.size, kUnsetWord) << "\"one \" keeps 10 points";
    EXPECT_EQ(chars.font, 0);

    view_.selectionKind = kSelectionCaret;
    // "second" has six letters, so offset 9 exists because offsets count the size codes in the
    // text too.
    view_.cursor.position = PositionIn(P(1), 9);  // inside the bigger text of "second"
    ASSERT_EQ(GetSelectionCharFormat(doc.get(), &view_, &chars), 1);
    EXPECT_EQ(chars.size, 300);

    // The anchor still stands in the first paragraph, but with a caret the cursor alone decides.
    // Had the range been used, both paragraphs read below would have the indent of 90 and the
    // summary would not be unset.
    view_.cursor.position = PositionIn(P(2), 1);
    ASSERT_EQ(ApplyParaAttribute(&view_, kParaAttrRightIndent, 90), 1);
    Select(1, 0, 2, 2);
    ParaFormat para;
    ASSERT_EQ(GetSelectionParaFormat(doc.get(), &view_, &para), 1);
    EXPECT_EQ(para.rightIndent, kUnsetWord);
    EXPECT_EQ(para.leftIndent, 0);
}

}  // namespace
