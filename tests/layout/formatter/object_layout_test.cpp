/*
 * Tests of how tables and frames take their place in a document's layout. Reformatting lays out
 * the flows in the cells, takes the row heights from them and gives the table's anchor paragraph
 * one line record per table row, so the table tests compare a row's height, flags and position
 * with the record of the same index. Other tests cover object numbers, the origin of a nested
 * flow's block, summed outward from holder to holder, and a cell's least size. Tables and objects
 * are set up by hand, and flags are changed between layouts.
 */
#include "layout/formatter/object_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/text_position.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/format_queue.h"
#include "tables/model/cell_selection.h"
#include "tables/model/table.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_flow.h"
#include "tests/support/test_table.h"

namespace {

class Objects : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        ASSERT_NE(d.doc(), nullptr);
        view = MakeView(d.doc(), d.doc()->mainFlow);
    }
    TextFlow* CellFlow(const std::string& text, Table* table) { return MakeCellFlow(d.doc(), table, text); }
    Table* MakeTable(int rows, int columns, const std::string& text) {
        return MakeTextTable(d.doc(), rows, columns, text);
    }
    // The leading :: is needed: inside the class the bare name finds this method, which takes no
    // document.
    TableObject* AnchorTable(Table* table, Paragraph* p) { return ::AnchorTable(d.doc(), table, p); }
    // Makes the frame in the document's memory but links it nowhere; the caller puts it on a page
    // or anchors it. The flow is given the frame as its holder, so that an origin can be traced
    // outward from the flow.
    TextFrameObject* Frame(const std::string& text, int page) {
        auto* frame = static_cast<TextFrameObject*>(DocumentAlloc(d.doc(), sizeof(TextFrameObject)));
        frame->kind = kObjectTextFrame;
        frame->page = page;
        frame->flow = MakeTextFlow(d.doc(), kFlowFrame, {text}, frame);
        return frame;
    }
    LayoutDocument d;
    DocumentView view{};
};

TEST_F(Objects, ReformattingLaysOutEveryCellAndRowsTakeTheTallestCell) {
    d.Add("before");
    Table* table = MakeTable(2, 2, "x");
    TextFlow* tall = table->rows[0].firstCell[1].flow;
    tall->firstParagraph->text[0] = 'y';
    std::string words;
    for (int i = 0; i < 12; ++i) words += "word ";
    TextFlow* wrapped = CellFlow(words, table);
    table->rows[0].firstCell[1].flow = wrapped;
    TableObject* object = AnchorTable(table, d.Add(""));
    d.Add("after");
    ASSERT_EQ(ReformatDocument(d.doc(), &view), 1);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) EXPECT_EQ(table->rows[r].firstCell[c].flow->formatState, kFlowFormatted);
    const TableCell& one = table->rows[1].firstCell[0];
    const int32_t rowsOfWords = wrapped->firstParagraph->lineCount;
    ASSERT_GT(rowsOfWords, 2);
    EXPECT_EQ(table->rows[0].height, table->rows[0].firstCell[1].height);
    // With a line of height L and a margin m above and below, a one-line cell is L + 2m, and the
    // bound is 2(L + 2m) - 2m = 2L + 2m: two lines with a single pair of margins. The wrapped cell
    // has more than two lines and must exceed it.
    EXPECT_GT(table->rows[0].height, 2 * one.height - 2 * kTestCellMargin);
    EXPECT_EQ(table->rows[1].height, one.height);
    // The table's paragraph has one row per table row, rising by the row's height.
    Paragraph* p = object->anchorParagraph;
    ASSERT_NE(p, nullptr);
    const auto rows = d.Rows(p);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->ascent & kAscentMask, table->rows[0].height);
    EXPECT_EQ(rows[1]->ascent & kAscentMask, table->rows[1].height);
    EXPECT_EQ(rows[1]->rowTop, rows[0]->rowTop + rows[0]->rowAdvance);
    EXPECT_EQ(table->rows[1].position[0], rows[1]->textTop);
}

TEST_F(Objects, TableRowsThatKeepWithTheNextMoveTogetherAndARowThatMustNotBreakStaysWhereItFits) {
    // Exact rows of 1000 on a text height of 11310, table rows of 400: after
    // ten of them three table rows fit on the first page, the fourth does not.
    const int row = d.ParaFormatWith([](ParaFormat& f) { f.lineSpacing = kLineSpacingExact | 1000; });
    // The lines take 10000 and leave 1310. Three table rows need 1200 and a fourth 1600; five kept
    // together need 2000 and move to page 1, two kept together need 800 and stay.
    for (int i = 0; i < 10; ++i) d.Add("line", row);
    Table* table = MakeTable(5, 1, "x");
    for (int r = 0; r < 5; ++r) table->rows[r].minHeight = 400;
    TableObject* object = AnchorTable(table, d.Add(""));
    d.Add("after");
    constexpr uint16_t kKeep = kRowKeepWithNext, kWhole = kRowNoBreak;
    struct Case {
        uint16_t flags[5];
        int firstRowPage;
    } cases[] = {
        {{0, 0, 0, 0, 0}, 0},
        {{kWhole, kWhole, kWhole, kWhole, kWhole}, 0},  // each row is one record: it moves whole anyway
        {{kKeep, kKeep, kKeep, kKeep, 0}, 1},           // five rows together do not fit
        {{kKeep | kWhole, 0, 0, 0, 0}, 0},              // two rows together fit
    };
    for (const Case& c : cases) {
        for (int r = 0; r < 5; ++r) table->rows[r].flags = c.flags[r];
        ASSERT_EQ(ReformatDocument(d.doc(), &view), 1);
        const auto rows = d.Rows(object->anchorParagraph);
        ASSERT_EQ(rows.size(), 5u);
        EXPECT_EQ(LinePage(*rows[0]), c.firstRowPage) << c.flags[0] << " " << c.flags[1];
        // Row 2 shares the first row's page in each case, since either three rows fit or the whole
        // chain moves; row 3 is on page 1 both ways.
        EXPECT_EQ(LinePage(*rows[2]), c.firstRowPage) << c.flags[0] << " " << c.flags[1];
        EXPECT_EQ(LinePage(*rows[3]), 1) << c.flags[0] << " " << c.flags[1];
    }
}

TEST_F(Objects, HeaderRowsComeAgainAboveTheFirstRowOfTheNextPageWhenBothFitThere) {
    // As above: three rows of 400 fit on the first page after the ten lines.
    const int row = d.ParaFormatWith([](ParaFormat& f) { f.lineSpacing = kLineSpacingExact | 1000; });
    Paragraph* first = d.Add("line", row);
    for (int i = 1; i < 10; ++i) d.Add("line", row);
    Table* table = MakeTable(6, 1, "x");
    for (int r = 0; r < 6; ++r) table->rows[r].minHeight = 400;
    TableObject* object = AnchorTable(table, d.Add(""));
    d.Add("after");
    struct Case {
        const char* name;
        int headers;
        int16_t headerHeight;
        int repeatingRow;  // -1: none
        int32_t room;
    } cases[] = {
        {"no header rows", 0, 400, -1, 0},
        {"one header row", 1, 400, 3, 400},
        {"two header rows", 2, 400, 3, 800},
        {"all rows headers: nothing below them to repeat them for", 6, 400, -1, 0},
        // The header goes to the second page whole; the next row starts the third page, where
        // header and row together would not fit either.
        {"a header taller than the page with a row", 1, 11000, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning the whole word also clears a repeat flag set by the previous case's layout, so
        // the checks below see this layout's result alone.
        for (int r = 0; r < 6; ++r) table->rows[r].flags = r < c.headers ? kRowHeader : 0;
        // For the tall header, 11000 + 400 = 11400 exceeds the page's 11310, so the row under it
        // gets no repeat.
        table->rows[0].minHeight = c.headerHeight;
        ASSERT_EQ(ReformatDocument(d.doc(), &view), 1);
        const auto rows = d.Rows(object->anchorParagraph);
        ASSERT_EQ(rows.size(), 6u);
        for (int r = 0; r < 6; ++r) {
            EXPECT_EQ((table->rows[r].flags & kRowRepeatsHeader) != 0, r == c.repeatingRow) << r;
            // The repeated header takes its room inside the row's own record, between row top and
            // text top: two header rows of 400 give 800 above row 3.
            EXPECT_EQ(rows[r]->textTop - rows[r]->rowTop, r == c.repeatingRow ? c.room : 0) << r;
            EXPECT_EQ(table->rows[r].position[0], rows[r]->textTop) << r;
        }
    }
    // A row laid out again lower down keeps its line but loses the room when it leaves the page's top.
    for (int r = 0; r < 6; ++r) table->rows[r].flags = r < 1 ? kRowHeader : 0;
    table->rows[0].minHeight = 400;
    ASSERT_EQ(ReformatDocument(d.doc(), &view), 1);
    ASSERT_NE(table->rows[3].flags & kRowRepeatsHeader, 0);
    // The ten lines shrink from 10000 to 9100, so table row 3 now ends at 9100 + 1600 = 10700,
    // within 11310, and comes up to page 0.
    first->paraFormat =
        static_cast<int16_t>(d.ParaFormatWith([](ParaFormat& f) { f.lineSpacing = kLineSpacingExact | 100; }));
    first->lineCount = 0;  // as an edit leaves it: laid out anew, the rows after it reused
    TextPosition at{};
    at.paragraph = first;
    at.ordinal = first->ordinal;
    ASSERT_EQ(InvalidateFlowLayout(d.doc()->mainFlow, &at, 0), 1);
    ASSERT_EQ(FormatFlowCompletely(d.doc()->mainFlow, &view), 1);
    const auto rows = d.Rows(object->anchorParagraph);
    ASSERT_EQ(LinePage(*rows[3]), 0);
    EXPECT_EQ(table->rows[3].flags & kRowRepeatsHeader, 0);
    EXPECT_EQ(rows[3]->textTop, rows[3]->rowTop);
}

TEST_F(Objects, AnExactRowIsItsHeightWhateverItsCellsHoldAndTheirTextEndsThere) {
    Table* table = MakeTable(2, 1, "x");
    std::string words;
    for (int i = 0; i < 40; ++i) words += "word ";
    table->rows[0].firstCell[0].flow = CellFlow(words, table);
    TableObject* object = AnchorTable(table, d.Add(""));
    d.Add("after");
    // The order matters: the exact pass starts from a row that has already grown past 600, so its
    // height has to come back down to 300.
    for (bool exact : {false, true}) {
        SCOPED_TRACE(exact);
        table->rows[0].minHeight = 300;
        table->rows[0].flags = exact ? kRowExactHeight : 0;
        ASSERT_EQ(ReformatDocument(d.doc(), &view), 1);
        const TableRow& placed = table->rows[0];
        const auto rows = d.Rows(object->anchorParagraph);
        ASSERT_EQ(rows.size(), 2u);
        const PageRecord& block = placed.firstCell[0].flow->pageRecords[0];
        if (exact) {
            EXPECT_EQ(placed.height, 300);
            EXPECT_EQ(TableRowHeight(placed), 300);
            EXPECT_EQ(rows[0]->ascent & kAscentMask, 300);
            // The cell's block is cut to the row as well, though its text needs more than twice
            // that height.
            EXPECT_EQ(block.rect[3] - block.rect[1], 300);
        } else {
            EXPECT_GT(placed.height, 600);
            EXPECT_EQ(rows[0]->ascent & kAscentMask, placed.height);
        }
        EXPECT_EQ(rows[1]->rowTop, rows[0]->rowTop + placed.height);
    }
}

TEST_F(Objects, NumberingGivesAFrameAndItsFlowOneNumberAndCellsNumbersInRowOrder) {
    d.doc()->objectNumbering = 1;
    d.Add("text");
    TextFrameObject* frame = Frame("frame", 0);
    d.doc()->pages[0].objects = frame;
    Table* table = MakeTable(2, 2, "c");
    AnchorTable(table, d.Add(""));
    ASSERT_EQ(ReformatDocument(d.doc(), &view), 1);
    EXPECT_EQ(frame->objectNumber, 1);
    EXPECT_EQ(frame->flow->objectNumber, 1);
    // The first cell's number is taken as found, provided it follows the frame's. If it were 3,
    // the cells would have 3, 4, 5 and 6, and the document's counter would stand at 7, one past
    // the last.
    int expected = table->rows[0].firstCell[0].flow->objectNumber;
    EXPECT_GT(expected, 1);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) EXPECT_EQ(table->rows[r].firstCell[c].flow->objectNumber, expected++);
    EXPECT_EQ(d.doc()->objectNumber, expected);
}

TEST_F(Objects, AFlowInAnInlineFrameInATableCellSumsTheBlocksUpToTheMainText) {
    d.Add("text");
    Table* table = MakeTable(1, 1, "cell");
    TableObject* object = AnchorTable(table, d.Add(""));
    // The chain is built by hand and no layout runs: the inline frame leads from its flow to the
    // cell, the inline table from the cell to the main text.
    object->flags |= kObjectInline;
    object->anchorParagraph = d.doc()->mainFlow->firstParagraph;
    TextFlow* cell = table->rows[0].firstCell[0].flow;
    cell->pageRecords[0].rect[0] = 300;
    cell->pageRecords[0].rect[1] = 2000;
    TextFrameObject* frame = Frame("inner", -1);
    frame->flags |= kObjectInline;
    frame->anchorFlow = cell;
    frame->anchorParagraph = cell->firstParagraph;
    frame->flow->pageRecords[0].rect[0] = 40;
    frame->flow->pageRecords[0].rect[1] = 50;
    const PageRecord& page = d.doc()->mainFlow->pageRecords[0];
    int32_t x = 0, y = 0;
    // Were the page block at 945, 945, the sum would be 945 + 300 + 40 = 1285 across and 945 +
    // 2000 + 50 = 2995 down. Without the flow's own block the 40 and 50 drop out, giving 1245 and
    // 2945.
    GetFlowBlockOrigin(frame->flow, 0, &x, &y, kOriginWithBlock);
    EXPECT_EQ(x, page.rect[0] + 300 + 40);
    EXPECT_EQ(y, page.rect[1] + 2000 + 50);
    GetFlowBlockOrigin(frame->flow, 0, &x, &y, kOriginWithoutBlock);
    EXPECT_EQ(x, page.rect[0] + 300);
    EXPECT_EQ(y, page.rect[1] + 2000);
    // A flow held by nothing adds its own block only in mode 0.
    cell->pageRecords[0].rect[0] = 300;
    // The table still has its anchor paragraph, but without the flag the sum stops at the cell and
    // the page's block is no longer added.
    object->flags &= ~kObjectInline;
    GetFlowBlockOrigin(cell, 0, &x, &y, kOriginWithBlockWhenNested);
    EXPECT_EQ(x, 0);
    GetFlowBlockOrigin(cell, 0, &x, &y, kOriginWithBlock);
    EXPECT_EQ(x, 300);
}

TEST_F(Objects, ACellsLeastHeightIsItsFontAndMargins) {
    Table* table = MakeTable(1, 2, "c");
    TableCell& cell = table->rows[0].firstCell[0];
    cell.margins[0] = 70;
    cell.margins[1] = 80;
    cell.margins[2] = 90;
    cell.margins[3] = 100;
    cell.flags |= kCellFitsText;
    ASSERT_EQ(UpdateCellMinHeight(d.doc(), table, &cell, 0), 1);
    // Loads the font of the first paragraph format into the shared measuringFont, so it has to
    // come before the ascent and descent are read.
    ASSERT_EQ(SelectCharFormatFont(d.doc(), d.doc()->paraFormats.records[0].charFormat, d.doc()->fontContext), 1);
    // Margins 1 and 3 count for the height, 80 + 100 = 180, and margins 0 and 2 for the width, 70
    // + 90 = 160, with no text width added.
    EXPECT_EQ(cell.height, measuringFont.ascent + measuringFont.descent + 180);
    EXPECT_EQ(cell.width, 160);
    EXPECT_EQ(table->rows[0].height, cell.height);
}

}  // namespace
