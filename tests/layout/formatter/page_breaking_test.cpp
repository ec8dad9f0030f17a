/*
 * Lays out small documents built in memory and checks on which page, in which column and at what
 * height their rows land. All but the last two tests share a fixture that supplies exact 1000-unit
 * rows and helpers for formats, regions and page lookup. A test sets its breaks, keep rules,
 * regions or sections first, then runs the layout and reads the line records it filled. Tests that
 * edit a laid out document run the layout again, so decisions remembered from the first run are
 * covered too. The last two tests call the column and segment arithmetic directly, without a
 * document.
 */
#include "layout/formatter/page_breaking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/memory/pool.h"
#include "document/formats/column_layout.h"
#include "document/formats/numbering.h"
#include "document/formats/sections.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/formatter_state.h"
#include "layout/formatter/text_wrap.h"
#include "tables/model/table.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_table.h"

namespace {

// The page is 10200 by 13200 units with a margin of 945 on each side, which leaves a text area of
// 8310 by 11310.
constexpr int kLeft = 945, kTop = 945, kTextWidth = 10200 - 2 * 945, kTextBottom = 13200 - 945;

// Rows of exactly 1000 units: 11 fit a page (the 11th ends at 945 + 11000).
class Pages : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        ASSERT_NE(d.doc(), nullptr);
        row = Format(0);
    }
    // The flags are added to those the format already has, so formats made here differ only in the
    // rule under test. The returned index is what Add takes.
    int Format(uint16_t flags) {
        return d.ParaFormatWith([&](ParaFormat& f) {
            f.lineSpacing = kLineSpacingExact | 1000;
            f.flags = static_cast<uint16_t>(f.flags | flags);
        });
    }
    // A paragraph of `rows` rows: one long word per row of a narrow character.
    Paragraph* Rows(int rows, int format) {
        std::string text;
        // Only the last row is short and has no break after it: Rows(3) gives 100 letters, a
        // break, 100 letters, a break and one letter. The breaks fix the row count as long as 100
        // letters fit the column width.
        for (int i = 0; i < rows; ++i) text += std::string(i + 1 == rows ? 1 : 100, 'i') + (i + 1 == rows ? "" : "\n");
        return d.Add(text, format);
    }
    int Region(uint16_t columns, uint16_t flags) {
        ColumnLayout layout{};
        layout.flags = flags;
        layout.columnCount = columns;
        layout.spacing = 300;
        layout.height = kColumnHeightToPageBottom;
        return AddColumnLayout(d.doc(), &layout);
    }
    // The region runs from this paragraph to the next one marked the same way, so a test that
    // needs the region to end marks a second paragraph. The flag and the index belong together and
    // must be set before the layout.
    void StartRegion(Paragraph* p, int layout) {
        p->flags |= kParaColumnRegion;
        p->columnLayout = static_cast<uint16_t>(layout);
    }
    // Pages count from 0. The paragraph must have been laid out and have a row with this index.
    static int Page(const Paragraph* p, int line = 0) { return LinePage(p->lines[line]); }
    LayoutDocument d;
    int row = 0;
};

// Eleven rows end at 945 + 11000 = 11945; a twelfth would end at 12945, past the text bottom at
// 12255.
TEST_F(Pages, RowsThatDoNotFitMoveToTheNextPage) {
    for (int i = 0; i < 12; ++i) d.Add("x", row);
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_EQ(d.PageCount(), 2);
    Paragraph* p = d.doc()->mainFlow->firstParagraph;
    // The loop leaves p on the twelfth paragraph, which the checks below expect at the top of the
    // second page.
    for (int i = 0; i < 11; ++i, p = p->next) EXPECT_EQ(Page(p), 0) << i;
    EXPECT_EQ(Page(p), 1);
    EXPECT_EQ(p->lines[0].rowTop, kTop);
}

TEST_F(Pages, APageBreakBeforeStartsANewPage) {
    d.Add("a", row);
    // One row above it leaves the page nearly empty, so only the flag can move this paragraph.
    Paragraph* broken = d.Add("b", Format(kParaPageBreak));
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_EQ(Page(broken), 1);
    EXPECT_EQ(broken->lines[0].rowTop, kTop);
}

TEST_F(Pages, ColumnsFillOneAfterTheOtherAndAColumnBreakMovesOn) {
    const int two = Region(2, 0);
    Paragraph* first = d.Add("a", row);
    StartRegion(first, two);
    // With the first paragraph this makes thirteen rows: eleven fill the first column and two go
    // into the second.
    for (int i = 0; i < 12; ++i) d.Add("b", row);
    Paragraph* broken = d.Add("c", Format(kParaColumnBreak));
    ASSERT_EQ(d.Layout(), 1);
    // (8310 - 300) / 2 = 4005, so the second column starts at 945 + 4005 + 300 = 5250.
    const int width = (kTextWidth - 300) / 2;
    Paragraph* p = first;
    for (int i = 0; i < 11; ++i, p = p->next) ASSERT_EQ(LineColumn(p->lines[0]), 0) << i;
    EXPECT_EQ(LineColumn(p->lines[0]), 1);
    EXPECT_EQ(p->lines[0].x, kLeft + width + 300);
    EXPECT_EQ(p->lines[0].rowTop, kTop);
    EXPECT_EQ(Page(broken), 1) << "the column break leaves the second column for the next page";
    EXPECT_EQ(LineColumn(broken->lines[0]), 0);
}

// Without balancing, the first column could take all ten rows below the leading one. Balanced,
// each column gets five.
TEST_F(Pages, ABalancedRegionEndsWithColumnsOfEqualHeight) {
    d.Add("before", row);
    Paragraph* first = d.Add("1", row);
    StartRegion(first, Region(2, kColumnsBalanced));
    for (int i = 2; i <= 10; ++i) d.Add(std::to_string(i), row);
    Paragraph* after = d.Add("after", row);
    // A new region of one column ends the balanced one, and the text after it needs a place below
    // both columns.
    StartRegion(after, Region(1, 0));
    ASSERT_EQ(d.Layout(), 1);
    Paragraph* p = first;
    for (int i = 0; i < 10; ++i, p = p->next) {
        // Row 7, for example, is in column 7 / 5 = 1 at offset 7 % 5 = 2, so its top is 945 + 1000
        // + 2000 = 3945.
        EXPECT_EQ(LineColumn(p->lines[0]), i / 5) << i;
        EXPECT_EQ(p->lines[0].rowTop, kTop + 1000 + 1000 * (i % 5)) << i;
    }
    EXPECT_EQ(after->lines[0].rowTop, kTop + 6000) << "the text goes on below the balanced columns";
    EXPECT_EQ(Page(after), 0);
}

// The region was balanced for ten rows; with thirteen its columns no
// longer hold them at that height: it is balanced again on the same page
// instead of leaving its last rows for the next one.
TEST_F(Pages, ABalancedRegionThatGrewIsBalancedAgainOnItsPage) {
    d.Add("before", row);
    Paragraph* first = d.Add("1", row);
    StartRegion(first, Region(2, kColumnsBalanced));
    std::vector<Paragraph*> region{first};
    for (int i = 2; i <= 10; ++i) region.push_back(d.Add(std::to_string(i), row));
    Paragraph* after = d.Add("after", row);
    StartRegion(after, Region(1, 0));
    ASSERT_EQ(d.Layout(), 1);
    ASSERT_EQ(after->lines[0].rowTop, kTop + 6000);
    // Four rows replace the single row of the fifth paragraph, so the region grows from ten rows
    // to 10 - 1 + 4 = 13.
    const std::string grown = "5\n5\n5\n5";
    // The length is set before the copy, because the paragraph's text must have room for all seven
    // characters.
    ASSERT_EQ(SetParagraphTextLength(region[4], static_cast<uint16_t>(grown.size())), 1);
    std::copy(grown.begin(), grown.end(), region[4]->text);
    ASSERT_EQ(d.Layout(), 1);
    // Thirteen rows: seven in the first column, six in the second.
    int rows = 0;
    // Rows are counted across paragraphs, since the edited one now has four of them and the
    // paragraph index no longer gives the row number.
    for (Paragraph* p : region) {
        for (const LineRecord* r : d.Rows(p)) {
            EXPECT_EQ(LinePage(*r), 0) << rows;
            EXPECT_EQ(LineColumn(*r), rows / 7) << rows;
            EXPECT_EQ(r->rowTop, kTop + 1000 + 1000 * (rows % 7)) << rows;
            ++rows;
        }
    }
    EXPECT_EQ(rows, 13);
    EXPECT_EQ(Page(after), 0);
    // The longer column decides: one row before the region and seven in it put the next text 8000
    // units down.
    EXPECT_EQ(after->lines[0].rowTop, kTop + 8000);
}

// Ten rows end at 10945, so the heading alone would fit as the eleventh row. The body's first row
// would not, and the heading has to move with it.
TEST_F(Pages, KeepWithNextTakesAHeadingToTheNextPage) {
    for (int i = 0; i < 10; ++i) d.Add("x", row);
    Paragraph* heading = d.Add("heading", Format(kParaKeepWithNext));
    Paragraph* body = Rows(3, row);
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_EQ(Page(heading), 1);
    EXPECT_EQ(heading->lines[0].rowTop, kTop);
    EXPECT_EQ(Page(body), 1);
}

TEST_F(Pages, AKeptHeadingComesBackWhenTheTextBeforeItShrinks) {
    std::vector<Paragraph*> before;
    for (int i = 0; i < 10; ++i) before.push_back(d.Add("x", row));
    Paragraph* heading = d.Add("heading", Format(kParaKeepWithNext));
    Paragraph* body = Rows(3, row);
    ASSERT_EQ(d.Layout(), 1);
    ASSERT_EQ(Page(heading), 1);
    // One row less before the heading: it and the body's first row fit page 1 now.
    Paragraph* gone = before[4];
    // The paragraph is taken out of the chain by hand before it is freed. This works without
    // further cases because it has a neighbour on both sides.
    gone->previous->next = gone->next;
    gone->next->previous = gone->previous;
    FreeParagraph(d.doc(), gone, 0);
    TextPosition from{};
    // The layout is marked stale from the paragraph before the gap: the removed one can no longer
    // serve as a position, and the ordinal used here comes from before the gap.
    from.paragraph = before[3];
    from.ordinal = before[3]->ordinal;
    ASSERT_EQ(InvalidateFlowLayout(d.doc()->mainFlow, &from, 0), 1);
    ASSERT_EQ(FormatFlowCompletely(d.doc()->mainFlow, nullptr), 1);
    EXPECT_EQ(Page(heading), 0);
    // Nine rows precede the heading now, so it is the tenth row and the body's first row the
    // eleventh, ending at 11945. The body's other rows go to the next page.
    EXPECT_EQ(heading->lines[0].rowTop, kTop + 9 * 1000);
    EXPECT_EQ(Page(body), 0);
    EXPECT_EQ(Page(body, body->lineCount - 1), 1);
    EXPECT_EQ(heading->rowCount & 0x4000, 0);
}

TEST_F(Pages, NumberedParagraphsCountOnAndRestartAfterAnotherKindOrStyle) {
    // Each call interns one numbering and wraps it in its own paragraph format, so two formats
    // differ in numbering only by start and style.
    auto numbered = [&](int16_t start, int16_t style) {
        NumberingFormat numbering{};
        numbering.kind = 10;
        numbering.start = start;
        numbering.numberStyle = style;
        const int index = InternNumbering(d.doc(), &numbering);
        return d.ParaFormatWith([&](ParaFormat& f) { f.numbering = static_cast<int16_t>(index); });
    };
    const int list = numbered(5, 0), other = numbered(1, 2);
    std::vector<Paragraph*> p;
    for (const int format : {list, list, list, row, list, list, other, list}) p.push_back(d.Add("item", format));
    ASSERT_EQ(d.Layout(), 1);
    // The plain paragraph gets 0 and breaks the run, so the list begins again at 5. The other
    // style starts at its own 1, and the list after it restarts at 5 rather than going on to 7.
    const uint16_t expected[] = {5, 6, 7, 0, 5, 6, 1, 5};
    for (size_t i = 0; i < p.size(); ++i) EXPECT_EQ(p[i]->numberValue, expected[i]) << i;
}

TEST_F(Pages, KeepTogetherAndWidowControlMoveRowsTogether) {
    // The last field is the index of the first row expected on the second page; 0 means that the
    // paragraph moves whole. The case without flags is the measure for the others: nine rows
    // before leave room for two of its three.
    struct Case {
        uint16_t flags;
        int rows, rowsBefore;
        int firstRowOnNextPage;
    } cases[] = {
        {kParaKeepTogether, 3, 9, 0},   // two of three rows would fit: all move
        {kParaWidowControl, 4, 8, 2},   // the last row alone would overflow: two rows move
        {kParaWidowControl, 4, 10, 0},  // one row would stay behind: all move
        {kParaWidowControl, 3, 9, 0},   // up to three rows stay whole
        {0, 3, 9, 2},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh document, and its formats are made anew because their indexes
        // belong to that document.
        LayoutDocument doc;
        const int plain = doc.ParaFormatWith([](ParaFormat& f) { f.lineSpacing = kLineSpacingExact | 1000; });
        const int kept = doc.ParaFormatWith([&](ParaFormat& f) {
            f.lineSpacing = kLineSpacingExact | 1000;
            f.flags |= c.flags;
        });
        for (int i = 0; i < c.rowsBefore; ++i) doc.Add("x", plain);
        std::string text = "end";
        // The text grows from its end: each pass puts a full row and a break in front, so the last
        // row stays the short one.
        for (int i = 1; i < c.rows; ++i) text = std::string(100, 'i') + "\n" + text;
        Paragraph* p = doc.Add(text, kept);
        doc.Add("after", plain);
        ASSERT_EQ(doc.Layout(), 1);
        const auto rows = doc.Rows(p);
        // The row count is checked first, because the loop below indexes the rows by the expected
        // number.
        ASSERT_EQ(static_cast<int>(rows.size()), c.rows);
        for (int r = 0; r < c.rows; ++r)
            EXPECT_EQ(LinePage(*rows[r]), r >= c.firstRowOnNextPage ? 1 : 0)
                << "flags " << c.flags << ", " << c.rowsBefore << " rows before, row " << r;
    }
}

TEST_F(Pages, ASectionOnAnOddPageLeavesABlankPage) {
    d.Add("one", row);
    Paragraph* start = d.Add("two", row);
    // The new section starts as a copy of the document's first one, so only the fields changed
    // below differ.
    Section section = d.doc()->sections.records[0];
    section.flags = (section.flags & ~kSectionStartMask) | 0;  // next odd page number
    const int index = AddSection(d.doc(), &section);
    ASSERT_GT(index, 0);
    start->flags |= kParaSectionStart;
    start->section = static_cast<uint16_t>(index);
    start->columnLayout = static_cast<uint16_t>(Region(1, 0));
    ASSERT_EQ(d.Layout(), 1);
    // Page indexes count from 0 while page numbers count from 1: index 2 is page 3, the next odd
    // number after page 1.
    EXPECT_EQ(Page(start), 2) << "page 2 stays blank, the section starts on page 3";
    EXPECT_EQ(d.PageCount(), 3);
    EXPECT_EQ(d.doc()->sections.records[index].firstPageIndex, 2);
    EXPECT_EQ(d.doc()->pages[2].section, index);
}

// A table cell's text that runs past its block goes on in blocks as high as
// the text area of the page the cell stands on, which may be of another
// size than the first page.
TEST_F(Pages, ACellsFurtherBlocksTakeTheRoomOfItsOwnPage) {
    d.Add("one", row);
    Paragraph* start = d.Add("two", row);
    Section section = d.doc()->sections.records[0];
    section.flags = (section.flags & ~kSectionStartMask) | 2;  // the next page
    // The second page becomes 6000 units taller, so using the first page's size for the cell would
    // show up.
    section.pageRect[3] = static_cast<int16_t>(section.pageRect[3] + 6000);
    const int index = AddSection(d.doc(), &section);
    ASSERT_GT(index, 0);
    start->flags |= kParaSectionStart;
    start->section = static_cast<uint16_t>(index);
    ASSERT_EQ(d.Layout(), 1);
    ASSERT_EQ(d.PageCount(), 2);
    Table* table = MakeTextTable(d.doc(), 1, 1, "x");
    TextFlow* cell = table->rows[0].firstCell[0].flow;
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        const PageRecord& own = d.doc()->mainFlow->pageRecords[page];
        // The cell's block is put on each page by hand, so its geometry can be asked for without
        // laying out the table in the text.
        cell->pageRecords[0].pageIndex = static_cast<int16_t>(page);
        int16_t geometry[8];
        int32_t width = 0;
        ASSERT_EQ(BlockGeometry(0, cell, geometry, kNoBound, &width), 0);
        // Both sides are the height between top and bottom less the insets. The last geometry
        // value is added where the page's own inset is subtracted.
        EXPECT_EQ(geometry[3] - geometry[1] - geometry[5] + geometry[7],
                  own.rect[3] - own.rect[1] - own.insets[1] - own.insets[3]);
    }
}

TEST_F(Pages, RowsBesideAPageObjectFlowAroundIt) {
    // The picture covers x 4000 to 6000 and y 945 to 3445. Rows start at 945, 1945, 2945 and 3945,
    // so the third still overlaps it and the fourth is clear.
    auto* picture = static_cast<DocObject*>(PoolAlloc(d.doc()->textPool, sizeof(DocObject)));
    picture->kind = kObjectPicture;
    picture->flags = 2 | kObjectOnPage;  // text on both sides
    picture->page = 0;
    picture->x = 4000;
    picture->y = kTop;
    picture->width = 2000;
    picture->height = 2500;
    d.doc()->pages[0].objects = picture;
    std::string words;
    for (int i = 0; i < 300; ++i) words += "ii ";
    Paragraph* p = d.Add(words, row);
    ASSERT_EQ(d.Layout(), 1);
    int segments[11] = {};
    for (int i = 0; i < p->lineCount; ++i) {
        // Segments of one row share its top, so the top and not the record index tells which row a
        // record belongs to.
        const int rowIndex = (p->lines[i].rowTop - kTop) / 1000;
        ASSERT_LT(rowIndex, 11);
        if (p->lines[i].flags & kLineSegmentStart) segments[rowIndex]++;
    }
    EXPECT_EQ(segments[0], 2);
    EXPECT_EQ(segments[2], 2) << "the third row still reaches beside the picture";
    EXPECT_EQ(segments[3], 1);
    EXPECT_EQ(p->lines[1].x, 6000) << "the second segment starts right of the picture";
    EXPECT_TRUE(p->flags & kParaNarrowed);
    d.doc()->pages[0].objects = nullptr;
}

// Spacing is passed in and out. Four columns in 600 with 100 between them would be only 75 wide,
// so the spacing drops to 0 and each gets 600 / 4 = 150. At 8310 the spacing of 300 stays and
// leaves (8310 - 300) / 2 = 4005.
TEST(ColumnGeometry, NarrowColumnsGiveWayToTheirSpacing) {
    int32_t spacing = 100;
    EXPECT_EQ(ColumnWidth(600, 4, &spacing), 150);
    EXPECT_EQ(spacing, 0);
    spacing = 300;
    EXPECT_EQ(ColumnWidth(8310, 2, &spacing), 4005);
    EXPECT_EQ(spacing, 300);
}

TEST(RowSegments, ARowSplitsIntoAtMostThirtyTwoSegments) {
    int16_t seg[kMaxRowSegments][2] = {{0, 10000}};
    int count = 1;
    int32_t nearest = kNoBound;
    // Forty small clips from left to right: each would split the last segment.
    for (int i = 0; i < 40; ++i)
        count = ClipSegments(seg, count - 1, count, &nearest, 100 + 200 * i, 200 + 200 * i, 500);
    // Starting from one segment, 31 splits reach the limit; the remaining clips must not write
    // past the array.
    EXPECT_EQ(count, kMaxRowSegments);
    // The comparison is strict: neighbouring segments stay in order with a gap between them.
    for (int i = 1; i < count; ++i) EXPECT_LT(seg[i - 1][1], seg[i][0]) << i;
    EXPECT_EQ(nearest, 500);
}

}  // namespace
