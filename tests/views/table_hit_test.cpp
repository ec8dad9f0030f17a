// A press on a table in the text enters the cell under the pen: the cell's
// flow becomes current with the cursor in it, nested tables are descended,
// and a press outside every cell leaves the main text's cursor alone.
#include <gtest/gtest.h>

#include <string>

#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "layout/formatter/object_layout.h"
#include "objects/model/object_placement.h"
#include "platform/windows/status_text.h"
#include "tables/layout/cell_flows.h"
#include "tables/layout/cell_hit_testing.h"
#include "tables/layout/row_splitting.h"
#include "tables/model/table.h"
#include "tests/support/cell_tables.h"
#include "tests/support/frame_chain_table.h"
#include "tests/support/host_folder.h"
#include "tests/support/layout_document.h"
#include "tests/support/painted_view.h"
#include "tests/support/program_resources.h"
#include "tests/support/rtf_read.h"
#include "tests/support/test_table.h"
#include "views/cursor/cursor_state.h"
#include "views/cursor/selection.h"
#include "views/input/hit_testing.h"

namespace {

std::string FirstText(const TextFlow* flow) {
    const Paragraph* p = flow->firstParagraph;
    return std::string(p->text, p->length);
}

class TableHits : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        d_.Add("Before the table");
        table_ = MakeTextTable(d_.doc(), 2, 2, "x");
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c) {
                TextFlow* flow = table_->rows[r].firstCell[c].flow;
                const std::string name = "r" + std::to_string(r) + "c" + std::to_string(c);
                ASSERT_TRUE(SetParagraphTextLength(flow->firstParagraph, static_cast<uint16_t>(name.size())));
                name.copy(flow->firstParagraph->text, name.size());
            }
        object_ = AnchorTable(d_.doc(), table_, d_.Add(""));
        d_.Add("After the table");
    }

    // Lays the document out for the view; the middle of a cell (top-level table).
    void Layout(DocumentView* view) { ASSERT_EQ(ReformatDocument(d_.doc(), view), 1); }
    POINT Middle(const Table* table, int row, int column) const {
        RECT box;
        GetCellRect(table, row, column, &box);
        return POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    }

    LayoutDocument d_;
    Table* table_ = nullptr;
    TableObject* object_ = nullptr;
};

TEST_F(TableHits, APressInACellPutsTheCursorIntoThatCellsText) {
    PaintedView screen(d_.doc());
    DocumentView* view = screen.view();
    view->tool = 1;
    // The painted context stays the view's across the presses, as within one message.
    ++view->lockCount;
    Layout(view);
    // The rows lie one under the other and the cells side by side.
    RECT first, second, below;
    GetCellRect(table_, 0, 0, &first);
    GetCellRect(table_, 0, 1, &second);
    GetCellRect(table_, 1, 0, &below);
    EXPECT_EQ(second.left, first.right);
    EXPECT_GE(below.top, first.bottom);
    const int flags = ClickFlagsOfViewMode(d_.doc());
    for (int cell = 0; cell < 4; ++cell) {
        const int row = cell / 2, column = cell % 2;
        const POINT at = Middle(table_, row, column);
        ASSERT_EQ(PlaceCursorAtPoint(d_.doc(), view, at.x, at.y, 0, flags, nullptr), 1) << cell;
        TextFlow* flow = table_->rows[row].firstCell[column].flow;
        EXPECT_EQ(view->currentFlow, flow) << cell;
        EXPECT_EQ(view->cursor.position.paragraph, flow->firstParagraph) << cell;
        EXPECT_EQ(view->currentTable, table_) << cell;
        EXPECT_EQ(view->cellRow, row);
        EXPECT_EQ(view->cellColumn, column);
        const std::string name = std::string(1, static_cast<char>('A' + column)) + std::to_string(row + 1);
        EXPECT_STREQ(CurrentStatusText(kStatusTableField), name.c_str());
    }
    // The caret stands in the cell's text where the cell is drawn.
    screen.PaintInBands();
    screen.Save("caret_in_table_cell");
    // A press that asks for the main text alone stays in the main text.
    const POINT at = Middle(table_, 1, 1);
    ASSERT_EQ(PlaceCursorAtPoint(d_.doc(), view, at.x, at.y, 0, kHitMainText, nullptr), 1);
    EXPECT_EQ(view->currentFlow, d_.doc()->mainFlow);
    --view->lockCount;
}

TEST_F(TableHits, ANestedTableIsDescendedToTheCellUnderThePoint) {
    // The cell at row 0, column 1 holds a table of one row with two cells.
    TableCell& outer = table_->rows[0].firstCell[1];
    Table* nested = MakeTextTable(d_.doc(), 1, 2, "n");
    nested->ownerKind = kTableOwnedByCell;
    nested->owner = table_;
    for (int c = 0; c < 2; ++c) nested->rows[0].firstCell[c].width = kTestCellWidth / 2;
    FreeTextFlow(outer.flow);
    outer.flow = nullptr;
    outer.nested = nested;
    outer.flags = kCellNestedTable;
    PaintedView screen(d_.doc());
    DocumentView* view = screen.view();
    view->tool = 1;
    Layout(view);
    const POINT at = Middle(nested, 0, 1);
    ASSERT_EQ(PlaceCursorAtPoint(d_.doc(), view, at.x, at.y, 0, ClickFlagsOfViewMode(d_.doc()), nullptr), 1);
    EXPECT_EQ(view->currentFlow, nested->rows[0].firstCell[1].flow);
    // Without descending the outer cell is found.
    int row = 0, column = 0;
    EXPECT_EQ(TableCellAtPoint(table_, at.x, at.y, 0, &row, &column, 0), table_);
    EXPECT_EQ(column, 1);
    row = 0;
    EXPECT_EQ(TableCellAtPoint(table_, at.x, at.y, 0, &row, &column, 1), nested);
    EXPECT_EQ(column, 1);
}

// A table standing in a cell's text between paragraphs: a press on one of its
// cells enters that cell, a press on the text after it enters the outer cell.
TEST(TableInCellTextHits, APressEntersTheCellOfTheTableInTheCellsText) {
    OpenProgramResources();
    HostFolder folder;
    RtfReadResult read = ReadRtfText(folder, kTextAroundNestedTableRtf, 0, true);
    ASSERT_EQ(read.result, 1);
    Document* d = read.document.get();
    Table* outer = const_cast<Table*>(AnchoredTable(d, d->mainFlow->firstParagraph));
    ASSERT_NE(outer, nullptr);
    TextFlow* host = outer->rows[0].firstCell[0].flow;
    Table* nested = const_cast<Table*>(CellTable(d, outer->rows[0].firstCell[0]));
    ASSERT_NE(nested, nullptr);
    PaintedView screen(d);
    DocumentView* view = screen.view();
    view->tool = 1;
    ++view->lockCount;
    ASSERT_EQ(ReformatDocument(d, view), 1);
    // The nested cells lie in the outer cell's text, whose block stands at its place on the page.
    int32_t x = 0, y = 0;
    GetFlowBlockOrigin(host, 0, &x, &y, kOriginWithBlock);
    RECT box;
    GetCellRect(nested, 0, 1, &box);
    const int flags = ClickFlagsOfViewMode(d);
    ASSERT_EQ(
        PlaceCursorAtPoint(d, view, x + (box.left + box.right) / 2, y + (box.top + box.bottom) / 2, 0, flags, nullptr),
        1);
    EXPECT_EQ(view->currentFlow, nested->rows[0].firstCell[1].flow);
    EXPECT_EQ(view->currentTable, nested);
    EXPECT_EQ(view->cellColumn, 1);
    // The text after the table is the outer cell's.
    const Paragraph* after = FlowParagraphs(host)[2];
    ASSERT_GT(after->lineCount, 0);
    const LineRecord& line = after->lines[0];
    ASSERT_EQ(PlaceCursorAtPoint(d, view, x + line.x + 10, y + line.textTop + line.textHeight / 2, 0, flags, nullptr),
              1);
    EXPECT_EQ(view->currentFlow, host);
    EXPECT_EQ(view->cursor.position.paragraph, after);
    --view->lockCount;
}

TEST_F(TableHits, PointsBesideTheRowsFindTheNearestRowAndCell) {
    PaintedView screen(d_.doc());
    Layout(screen.view());
    RECT last;
    GetCellRect(table_, 1, 1, &last);
    const struct {
        int32_t x, y;
        int page;
        int row, column;
    } cases[] = {
        {last.right + 500, last.bottom + 2000, 0, 1, 1},  // below the last row, right of the last cell
        {last.left + 10, last.top + 10, 0, 1, 1},
        {-100, last.top - 10, 0, 0, 0},            // left of the table, in the first row
        {last.left + 10, last.top + 10, 5, 1, 1},  // a page after the table: its last row
    };
    for (const auto& c : cases) {
        int row = 0, column = -1;
        EXPECT_EQ(TableCellAtPoint(table_, c.x, c.y, c.page, &row, &column, 1), table_);
        EXPECT_EQ(row, c.row) << c.x << "," << c.y;
        EXPECT_EQ(column, c.column) << c.x << "," << c.y;
    }
}

TEST_F(TableHits, AnEmptyCellGetsItsFlowOnceAndCellsAreNamedLikeReferences) {
    PaintedView screen(d_.doc());
    DocumentView* view = screen.view();
    Layout(view);
    TableCell& cell = table_->rows[1].firstCell[0];
    FreeTextFlow(cell.flow);
    cell.flow = nullptr;
    cell.flags = kCellEmpty;
    TextFlow* made = GetCellFlow(d_.doc(), view, table_, 1, 0, 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(cell.flags & kCellKindMask, kCellText);
    EXPECT_EQ(FirstText(made), "");
    EXPECT_EQ(GetCellFlow(d_.doc(), view, table_, 1, 0, 0), made);
    const struct {
        int row, column;
        const char* name;
    } names[] = {{0, 0, "A1"},    {0, 25, "Z1"},   {0, 26, "AA1"},   {4, 51, "AZ5"},
                 {9, 52, "BA10"}, {0, 701, "ZZ1"}, {0, 702, "AAA1"}, {999, 2699, "CYV1000"}};
    for (const auto& n : names) {
        char name[kCellNameSize];
        CellName(n.row, n.column, name, sizeof name);
        EXPECT_STREQ(name, n.name);
    }
}

// A row of a table in two linked frames that goes on in the second frame: a
// press on its part there enters the cell under the pen, the caret in the
// cell's block of that frame; beside the table it enters no cell.
TEST(TableHitsInFrames, APressOnARowsPartInTheNextFrameEntersTheCellThere) {
    OpenProgramResources();
    LayoutDocument d;
    PaintedView screen(d.doc());
    DocumentView* view = screen.view();
    view->tool = 1;
    ++view->lockCount;
    FrameChainTable chain{};
    ASSERT_EQ(MakeFrameChainTable(d.doc(), view, 2, 20, &chain), 1);
    RowPart area{};
    ASSERT_EQ(RowPartArea(chain.table, 0, 1, &area), 1);
    ASSERT_EQ(area.block, 1);
    // The second frame's block in the page's coordinates.
    const PageRecord& frame = chain.text->pageRecords[1];
    const TableRow& row = chain.table->rows[0];
    const int flags = ClickFlagsOfViewMode(d.doc());
    for (int column = 0; column < 2; ++column) {
        SCOPED_TRACE(column);
        const TableCell& cell = row.firstCell[column];
        const int32_t x = frame.rect[0] + cell.x + cell.width / 2, y = frame.rect[1] + area.top + area.height / 3;
        ASSERT_EQ(PlaceCursorAtPoint(d.doc(), view, x, y, 0, flags, nullptr), 1);
        EXPECT_EQ(view->currentFlow, cell.flow);
        EXPECT_EQ(view->cellColumn, column);
        if (column == 0) {
            EXPECT_EQ(view->cursor.pageRecord, 1) << "the caret on the cell's line in the second frame";
        }
    }
    --view->lockCount;
}

// A section that starts on the second page (an even page) with separate odd
// and even page objects and its first page without them: each of its lists
// holds a table of two rows laid out for the first page the list serves. A
// press on the second row of the table shown on a page enters that row of
// that page's table, as drawn.
TEST(TableHitsOnPageObjects, OddAndEvenPagesHitTheTableOfTheListTheyShow) {
    OpenProgramResources();
    LayoutDocument d;
    Document* doc = d.doc();
    PaintedView screen(doc);
    DocumentView* view = screen.view();
    view->tool = 1;
    ++view->lockCount;
    d.Add("first section");
    Section section = doc->sections.records[0];
    section.flags = (section.flags & ~kSectionStartMask) | 2;  // the next page
    section.flags |= kSectionOddEvenLists;
    section.headerlessPages = 1;
    const int index = AddSection(doc, &section);
    ASSERT_GT(index, 0);
    const int exact = d.ParaFormatWith([](ParaFormat& f) { f.lineSpacing = kLineSpacingExact | 1000; });
    Paragraph* start = d.Add("second section", exact);
    start->flags |= kParaSectionStart;
    start->section = static_cast<uint16_t>(index);
    for (int i = 0; i < 40; ++i) d.Add("line", exact);
    ASSERT_EQ(ReformatDocument(doc, view), 1);
    ASSERT_GE(doc->mainFlow->pageCount, 4);
    ASSERT_EQ(doc->pages[1].section, index);
    // The table of page 2's list first (linked as the page's own), then that of the other list.
    Table* tables[2] = {};
    for (int own = 1; own >= -1; own -= 2) {
        Table* table = MakeTextTable(doc, 2, 2, own > 0 ? "own" : "other");
        auto* object = static_cast<TableObject*>(DocumentAlloc(doc, sizeof(TableObject)));
        ASSERT_NE(object, nullptr);
        object->kind = kObjectTable;
        object->table = table;
        table->ownerKind = kTableOwnedByObject;
        table->owner = object;
        object->page = -1;
        object->x = 1500;
        object->y = 4000;
        object->width = 2 * kTestCellWidth;
        object->height = 1000;
        ASSERT_EQ(LinkObjectToPage(doc, object, nullptr, 2, own), 1);
        tables[SectionListOfPage(doc->sections.records[index], own > 0 ? 2 : 3)] = table;
    }
    doc->options &= ~kDocPageObjectsLocked;
    ASSERT_EQ(ReformatDocument(doc, view), 1);
    const int flags = kHitMainText | kHitPageObjects | kHitFrames;
    for (int page = 2; page <= 3; ++page) {
        SCOPED_TRACE(page);
        Table* shown = tables[SectionListOfPage(doc->sections.records[index], page)];
        ASSERT_NE(shown, nullptr);
        RECT second;
        GetCellRect(shown, 1, 1, &second);
        ASSERT_EQ(PlaceCursorAtPoint(doc, view, (second.left + second.right) / 2, (second.top + second.bottom) / 2,
                                     page, flags, nullptr),
                  1);
        EXPECT_EQ(view->currentTable, shown);
        EXPECT_EQ(view->cellRow, 1);
        EXPECT_EQ(view->cellColumn, 1);
    }
    --view->lockCount;
}

}  // namespace
