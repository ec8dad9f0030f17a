/*
 * Applies paragraph format changes and styles to ranges of paragraphs, and reads ranges back as
 * one summary. A change starts with everything unset, and a test fills in only what it is about.
 * Numbering, default characters and the drop initial come along as separate parts. The results are
 * interned, so equal formats share an index and the tests can compare indices. Ranges run from a
 * paragraph to an end position, and an end at offset 0 leaves its paragraph out, unless the range
 * starts there.
 */
#include "editing/formatting/para_apply.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/memory/allocator.h"
#include "document/formats/char_formats.h"
#include "document/formats/numbering.h"
#include "document/formats/para_formats.h"
#include "document/formats/tab_stops.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "tests/support/test_document.h"
#include "tests/support/test_flow.h"

namespace {

class ParaApply : public ::testing::Test {
protected:
    void SetUp() override {
        flow_ = MakeTextFlow(doc.get(), 0, {"one", "two", "three", "four"});
        // Numbering record 0 must mean "no list" before any test runs, because the formats the
        // paragraphs start with refer to it. The flow also gets an empty final paragraph behind
        // the four texts, reached as P(4).
        NumberingFormat none{};
        none.kind = kNumberingNone;
        ASSERT_EQ(InternNumbering(doc.get(), &none), 0);
    }
    Paragraph* P(int i) { return NthParagraph(flow_, i); }
    const ParaFormat& FormatOf(int i) { return doc->paraFormats.records[P(i)->paraFormat]; }
    // Everything starts out unset, so a field that a test does not fill in keeps its old value in
    // the paragraphs.
    static ParaFormat Change() {
        ParaFormat change;
        InitParaFormatChange(&change);
        return change;
    }
    TestDocument doc;
    TextFlow* flow_ = nullptr;
};

TEST_F(ParaApply, SetFieldsAndFlagGroupsAreTakenTheRestStays) {
    ParaFormat base = doc->paraFormats.records[0];
    base.rightIndent = 50;
    base.flags = kParaKeepWithNext;
    const int start = InternParagraphFormat(doc.get(), &base, 0);
    ParaFormat change = Change();
    change.leftIndent = 300;
    change.flags = 2;  // centred
    // The alignment is a group of bits inside flags, so its mixed bit must be cleared for the 2 to
    // count. The groups whose bit stays set keep their old flags, here the one for keeping with
    // the next paragraph.
    change.mixed &= ~kParaMixedAlign;
    change.outlineLevel = 2;
    const int index = ApplyParaFormatChange(doc.get(), &change, start, nullptr, 0);
    ASSERT_GE(index, 0);
    const ParaFormat& result = doc->paraFormats.records[index];
    EXPECT_EQ(result.leftIndent, 300);
    EXPECT_EQ(result.rightIndent, 50);
    EXPECT_EQ(result.flags, 2 | kParaKeepWithNext);
    EXPECT_EQ(result.outlineLevel, 2);
    EXPECT_EQ(ApplyParaFormatChange(doc.get(), &change, start, nullptr, 0), index) << "interned";
    // The count is the first index that names no record, so the call has to refuse it with -1.
    EXPECT_EQ(ApplyParaFormatChange(doc.get(), &change, doc->paraFormats.count, nullptr, 0), -1);
}

// The end at the start of P(3) takes in the first three paragraphs only. The three shared one
// format before, so they share one again afterwards.
TEST_F(ParaApply, ARangeEndingAtTheStartOfAParagraphLeavesThatParagraphOut) {
    ParaFormat change = Change();
    change.spaceBefore = 120;
    TextPosition end = PositionIn(P(3), 0);
    ASSERT_EQ(ApplyParaFormatToRange(doc.get(), P(0), &end, &change, nullptr), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(FormatOf(i).spaceBefore, 120) << i;
        EXPECT_EQ(P(i)->flags & kChangeMarksParaFormat, kChangeMarksParaFormat);
    }
    EXPECT_EQ(P(1)->paraFormat, P(0)->paraFormat);
    EXPECT_EQ(P(3)->paraFormat, 0);
    EXPECT_TRUE(doc->modified);

    // A caret at the start of a paragraph is a range of that one paragraph.
    change.spaceBefore = 240;
    end = PositionIn(P(3), 0);
    ASSERT_EQ(ApplyParaFormatToRange(doc.get(), P(3), &end, &change, nullptr), 1);
    EXPECT_EQ(FormatOf(3).spaceBefore, 240);
}

TEST_F(ParaApply, AStyleReplacesLocalSettingsOfTheRangeOnly) {
    ParaFormat styled = doc->paraFormats.records[0];
    styled.spaceAfter = 99;
    // The format names style 1 before that style exists, so "Quote" must be the second style
    // added. The assertions on the returned indices make sure of it.
    styled.paraStyle = 1;
    const int styledFormat = InternParagraphFormat(doc.get(), &styled, 0);
    ParaStyle normal{};
    std::strcpy(normal.name, "Normal");
    ASSERT_EQ(AddParaStyle(doc.get(), &normal), 0);
    ParaStyle quote{};
    std::strcpy(quote.name, "Quote");
    quote.paraFormat = static_cast<int16_t>(styledFormat);
    ASSERT_EQ(AddParaStyle(doc.get(), &quote), 1);
    ParaFormat change = Change();
    change.leftIndent = 400;
    // An end at the start of the second paragraph covers the first one alone, so only P(0) has a
    // local indent of 400 when the style comes.
    TextPosition end = PositionIn(P(1), 0);
    ASSERT_EQ(ApplyParaFormatToRange(doc.get(), P(0), &end, &change, nullptr), 1);

    end = PositionIn(P(3), 0);
    ASSERT_EQ(ApplyParaStyleToRange(doc.get(), P(0), &end, 1), 1);
    // All three have exactly the style's format: the indent of 400 in the first paragraph is gone,
    // not merged with the style.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(P(i)->paraFormat, styledFormat) << i;
    EXPECT_EQ(P(3)->paraFormat, 0);
    // No style 7 has been added, so the call fails with 0.
    EXPECT_EQ(ApplyParaStyleToRange(doc.get(), P(0), &end, 7), 0);
}

TEST_F(ParaApply, ABulletListMovesTheTextByItsIndentAndBackNeverBelowZero) {
    NumberingFormat bullets{};
    InitNumberingChange(&bullets);
    bullets.kind = 2;
    bullets.indent = 236;
    ParagraphChangeParts parts{};
    parts.numberingChange = &bullets;
    // The change itself stays empty. The indent moves only because of the numbering that comes
    // with the parts.
    ParaFormat change = Change();
    TextPosition end = PositionIn(P(1), 0);
    ASSERT_EQ(ApplyParaFormatToRange(doc.get(), P(0), &end, &change, &parts), 1);
    EXPECT_EQ(FormatOf(0).leftIndent, 236);
    EXPECT_EQ(doc->numberings.records[FormatOf(0).numbering].kind, 2);

    NumberingFormat none{};
    InitNumberingChange(&none);
    none.kind = kNumberingNone;
    parts.numberingChange = &none;
    // Removing the list takes off the indent of the list that was there: 236 - 236 = 0.
    ASSERT_EQ(ApplyParaFormatToRange(doc.get(), P(0), &end, &change, &parts), 1);
    EXPECT_EQ(FormatOf(0).leftIndent, 0);

    // Text that was moved left by hand stays at 0 when the list goes.
    parts.numberingChange = &bullets;
    ASSERT_EQ(ApplyParaFormatToRange(doc.get(), P(0), &end, &change, &parts), 1);
    ParaFormat left = Change();
    // With the list on, the text is at 236 and is then set to 100. Taking off 236 would give -136,
    // which is held at 0.
    left.leftIndent = 100;
    ASSERT_EQ(ApplyParaFormatToRange(doc.get(), P(0), &end, &left, nullptr), 1);
    parts.numberingChange = &none;
    ASSERT_EQ(ApplyParaFormatToRange(doc.get(), P(0), &end, &change, &parts), 1);
    EXPECT_EQ(FormatOf(0).leftIndent, 0);

    // An indent given with the change is kept as it is.
    parts.numberingChange = &bullets;
    left.leftIndent = 50;
    // The change gives an indent of its own, so the 236 of the list is not added: the result is
    // 50, not 286.
    ASSERT_EQ(ApplyParaFormatToRange(doc.get(), P(0), &end, &left, &parts), 1);
    EXPECT_EQ(FormatOf(0).leftIndent, 50);
}

TEST_F(ParaApply, DefaultCharactersAndDropInitialComeWithTheParts) {
    CharFormat big;
    InitCharFormatUnset(&big);
    big.size = 400;
    ParagraphBaseFormat dropChange{};
    dropChange.flags = kDropInitialOn;
    // The unset mark for a word field. These two keep the value of the drop initial in use, which
    // is 0 for the record interned below.
    dropChange.before = static_cast<int16_t>(0x8000);
    dropChange.offset = static_cast<int16_t>(0x8000);
    dropChange.after = 60;
    dropChange.depth = 3;
    ParagraphBaseFormat off{};
    // Record 0, a drop initial that is off, must exist first, because the change is merged into
    // the one the starting format names.
    ASSERT_EQ(InternDropInitial(doc.get(), &off), 0);
    ParagraphChangeParts parts{};
    parts.charChange = &big;
    parts.dropInitialChange = &dropChange;
    ParaFormat change = Change();
    const int index = ApplyParaFormatChange(doc.get(), &change, 0, &parts, 0);
    ASSERT_GE(index, 0);
    const ParaFormat& result = doc->paraFormats.records[index];
    EXPECT_EQ(doc->charFormats.records[result.charFormat].size, 400);
    const ParagraphBaseFormat& initial = doc->dropCaps.records[result.dropInitial];
    EXPECT_EQ(initial.flags & kDropInitialOn, kDropInitialOn);
    EXPECT_EQ(initial.after, 60);
    EXPECT_EQ(initial.depth, 3);
    EXPECT_EQ(initial.before, 0);
}

// Only P(0) gets the indent and the alignment. Over P(0) and P(1) these two differ, while the
// right indent is 0 in both and is reported as a value.
TEST_F(ParaApply, SummaryMarksWhatDiffersAndLeavesTheFinalMarkOut) {
    ParaFormat change = Change();
    change.leftIndent = 500;
    change.flags = 1;
    change.mixed &= ~kParaMixedAlign;
    TextPosition end = PositionIn(P(1), 0);
    ASSERT_EQ(ApplyParaFormatToRange(doc.get(), P(0), &end, &change, nullptr), 1);

    ParaFormat summary;
    end = PositionIn(P(2), 0);
    GetRangeParaFormat(doc.get(), P(0), &end, &summary, 1);
    EXPECT_EQ(summary.leftIndent, kUnsetWord);
    EXPECT_EQ(summary.rightIndent, 0);
    // An exact comparison: no other group may be reported as differing.
    EXPECT_EQ(summary.mixed, kParaMixedAlign);

    // To the end of the flow: the empty final paragraph does not count.
    end = TextPosition{};
    GetRangeParaFormat(doc.get(), P(1), &end, &summary, 1);
    EXPECT_EQ(summary.leftIndent, 0);
    EXPECT_EQ(summary.mixed, 0);
    // The final paragraph now has an indent of 500. The summary still says 0, which proves that it
    // is left out and does not merely happen to match.
    P(4)->paraFormat = P(0)->paraFormat;
    GetRangeParaFormat(doc.get(), P(1), &end, &summary, 1);
    EXPECT_EQ(summary.leftIndent, 0);
}

TEST_F(ParaApply, TabStopsNotCommonToAllParagraphsAreMarked) {
    TabStop both = {0, 0, 1000};
    TabStop onlyFirst = {0, 0, 2000};
    TabStopSet* first = TabSetCopy(&doc->tabSets.records[0]);
    // MergeTabStop returns the set to go on with, so its result must replace the old pointer.
    first = MergeTabStop(first, &both, kTabReplaceExisting);
    first = MergeTabStop(first, &onlyFirst, kTabReplaceExisting);
    TabStopSet* second = TabSetCopy(&doc->tabSets.records[0]);
    second = MergeTabStop(second, &both, kTabReplaceExisting);
    ParaFormat f0 = doc->paraFormats.records[0];
    // Each paragraph gets its tab stops through an interned format that names the set by index.
    // The document keeps its own data for the set, so the working copies can be freed below before
    // the sets are merged.
    f0.tabSet = static_cast<int16_t>(FindOrAddTabSet(doc.get(), first));
    P(0)->paraFormat = static_cast<uint16_t>(InternParagraphFormat(doc.get(), &f0, 0));
    f0.tabSet = static_cast<int16_t>(FindOrAddTabSet(doc.get(), second));
    P(1)->paraFormat = static_cast<uint16_t>(InternParagraphFormat(doc.get(), &f0, 0));
    MemFree(first);
    MemFree(second);

    // Both paragraphs count here. The last one is named directly, not by an end position that
    // could leave it out.
    TabStopSet* merged = MergedTabSetOfRange(doc.get(), P(0), P(1));
    ASSERT_NE(merged, nullptr);
    ASSERT_EQ(merged->count, 2);
    EXPECT_EQ(merged->stops[0].position, 1000);
    EXPECT_EQ(merged->stops[0].kind, 0);
    EXPECT_EQ(merged->stops[1].position, 2000);
    // The stop at 2000 exists in the first paragraph only. It is not dropped but kept with a kind
    // that marks it, while the common stop at 1000 keeps its own kind.
    EXPECT_EQ(merged->stops[1].kind, kTabStopDiffers);
    // The merged set is a new one that belongs to the caller.
    MemFree(merged);
}

}  // namespace
