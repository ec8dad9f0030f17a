/*
 * Lays out short paragraphs in a fixed-width font and checks the x positions at which tabs and
 * paragraph alignment put their pieces. The fixture measures one character, so expected positions
 * are margins plus or minus whole character widths. A test builds a paragraph format, adds text,
 * runs the layout and then reads the line records, since positions exist only after that. The
 * alignment tests also call AlignLineSegment on a laid-out row, while the interval test asks
 * FindTabStop directly, without any paragraph.
 */
#include <gtest/gtest.h>

#include <string>

#include "document/formats/tab_stops.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "layout/formatter/segment_alignment.h"
#include "layout/formatter/tabs_hyphenation.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"

namespace {

// The right edge is 10200 - 945 = 9255, which leaves 8310 units for a row.
constexpr int kMarginLeft = 945, kMarginRight = 10200 - 945;

class MonoText : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        ASSERT_NE(d.doc(), nullptr);
        mono = d.CharFormatOf("Courier New", 167);
        // In a fixed-width font the width of one letter stands for all, so a word of five letters
        // is 5 * cw wide.
        cw = CharWidth(d.doc(), mono, 'a');
        ASSERT_GT(cw, 0);
    }
    int Format(uint16_t align, int tabSet = 0) {
        return d.ParaFormatWith([&](ParaFormat& f) {
            f.charFormat = static_cast<int16_t>(mono);
            // The old alignment bits are cleared first, or the new value would mix with them; the
            // other flags stay.
            f.flags = static_cast<uint16_t>((f.flags & ~kParaAlignMask) | align);
            f.tabSet = static_cast<int16_t>(tabSet);
        });
    }
    LayoutDocument d;
    int mono = 0;
    int32_t cw = 0;
};

TEST_F(MonoText, TabsOfEveryKindPlaceTheirRuns) {
    TabStop stops[] = {{kTabLeft, 0, 1200}, {kTabRight, 1, 4800}, {kTabCentred, 0, 6000}, {kTabDecimal, 0, 7800}};
    TabStopSet set = {4, 720, stops};
    const int tabs = FindOrAddTabSet(d.doc(), &set);
    ASSERT_GT(tabs, 0);
    Paragraph* p = d.Add("a\tleft\tright\tmid\t12,5", Format(0, tabs));
    ASSERT_EQ(d.Layout(), 1);
    // Four tabs cut the paragraph into five records on one row, and r[i] is the piece after the
    // i-th tab.
    ASSERT_EQ(p->lineCount, 5);
    const LineRecord* r = p->lines;
    EXPECT_EQ(r[0].x, kMarginLeft);
    EXPECT_EQ(r[1].x, kMarginLeft + 1200) << "left tab";
    // The leader flag sits on the piece before the tab: "left" ends with the tab that leads to the
    // stop at 4800.
    EXPECT_TRUE(r[1].flags & kLineTabLeader) << "the tab to the right stop has a leader";
    EXPECT_FALSE(r[0].flags & kLineTabLeader);
    EXPECT_EQ(r[2].x + 5 * cw, kMarginLeft + 4800) << "right tab: the run ends at the stop";
    EXPECT_EQ(r[3].x, kMarginLeft + 6000 - 3 * cw / 2) << "centred tab";
    // Three characters, "12,", lie before the stop, so the comma counts as the decimal separator
    // here.
    EXPECT_EQ(r[4].x + 3 * cw, kMarginLeft + 7800) << "decimal tab: the separator ends at the stop";
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(r[i].flags & kLineEndsAtMark) << i;
}

TEST_F(MonoText, ANewDocumentsTabsStepAtTheStandardInterval) {
    Paragraph* p = d.Add("a\tb\tc", Format(0));
    ASSERT_EQ(d.Layout(), 1);
    ASSERT_EQ(p->lineCount, 3);
    EXPECT_EQ(p->lines[1].x, kMarginLeft + kStandardTabDistance);
    EXPECT_EQ(p->lines[2].x, kMarginLeft + 2 * kStandardTabDistance);
}

TEST_F(MonoText, TabStopsAndDefaultIntervals) {
    TabStop stops[] = {{kTabLeft, 0, 2000}};
    TabStopSet set = {1, 1000, stops};
    const int tabs = FindOrAddTabSet(d.doc(), &set);
    uint8_t kind, leader;
    struct Case {
        int32_t x, indent, expected;
    } cases[] = {
        {100 + 500, 0, 100 + 2000},     // the first stop after x
        {100 + 200, 1000, 100 + 1000},  // a hanging indent before the stop comes first
        {100 + 2500, 0, 100 + 3000},    // past the last stop: the next interval
        {100 + 3000, 0, 100 + 4000},
    };
    // Stops and intervals count from the origin 100. At x = 2600 the distance is 2500, so the next
    // multiple of 1000 gives 3100; at 3100, exactly on a multiple, the tab still moves on to 4100.
    for (const Case& c : cases)
        EXPECT_EQ(FindTabStop(d.doc(), tabs, c.x, 100, c.indent, &kind, &leader), c.expected) << c.x;
    TabStopSet none = {0, 0, nullptr};
    const int noInterval = FindOrAddTabSet(d.doc(), &none);
    EXPECT_EQ(FindTabStop(d.doc(), noInterval, 777, 100, 0, &kind, &leader), 777) << "no interval: no movement";
}

TEST_F(MonoText, SegmentsAlignByTheParagraphAlignment) {
    struct Case {
        uint16_t align;
        int32_t firstX;
    } cases[] = {
        {0, kMarginLeft},
        {1, kMarginRight - 7 * cw},  // trailing blanks and the mark do not count
        {2, (kMarginLeft + kMarginRight - 7 * cw) / 2},
    };
    for (const Case& c : cases) {
        Paragraph* p = d.Add("abc def  ", Format(c.align));
        ASSERT_EQ(d.Layout(), 1);
        AlignLineSegment(d.doc()->mainFlow, p, 0);
        EXPECT_EQ(p->lines[0].x, c.firstX) << c.align;
        EXPECT_TRUE(p->lines[0].flags & kLineAligned);
    }
}

TEST_F(MonoText, JustifiedRowsReachTheRightEdgeExceptTheLast) {
    const int perRow = (kMarginRight - kMarginLeft) / cw;
    std::string text;
    // The words overfill one row by 11 to 15 characters: if a row held 83, 83 / 5 + 3 = 19 words
    // would make 95, enough for a second, short row.
    for (int i = 0; i < perRow / 5 + 3; ++i) text += "abcd ";
    Paragraph* p = d.Add(text, Format(3));
    ASSERT_EQ(d.Layout(), 1);
    const auto rows = d.Rows(p);
    ASSERT_EQ(rows.size(), 2u);
    AlignLineSegment(d.doc()->mainFlow, p, 0);
    AlignLineSegment(d.doc()->mainFlow, p, 1);
    const LineRecord& first = p->lines[0];
    EXPECT_TRUE(first.flags & kLineJustified);
    EXPECT_EQ(first.x, kMarginLeft);
    EXPECT_EQ(first.x + first.width, kMarginRight + cw) << "the spread text ends at the edge; its trailing blank hangs";
    EXPECT_FALSE(p->lines[1].flags & kLineJustified) << "the last row stays left-aligned";
    EXPECT_EQ(p->lines[1].x, kMarginLeft);
}

TEST_F(MonoText, ARightAlignedRowWithATabStaysWhereTheTabPutIt) {
    Paragraph* p = d.Add("a\tb", Format(1));
    ASSERT_EQ(d.Layout(), 1);
    // The second record is "b", the piece the tab placed; its position is kept to compare after
    // aligning the row.
    const int16_t before = p->lines[1].x;
    AlignLineSegment(d.doc()->mainFlow, p, 0);
    EXPECT_EQ(p->lines[1].x, before);
}

}  // namespace
