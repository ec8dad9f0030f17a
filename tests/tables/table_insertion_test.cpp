// Tables drawn with the table tool: the size asked in the insert-table
// dialog, equal columns on the dragged width, rows stacked from the band's
// top, lines outside and between the cells, the cursor in the first cell,
// one undo step; and the cells' text keeping inside the margins that their
// lines widen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/resources/resource_file.h"
#include "dialogs/dialog_items.h"
#include "dialogs/message_boxes.h"
#include "document/formats/borders.h"
#include "document/model/document.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/undo_commands.h"
#include "layout/formatter/layout_records.h"
#include "objects/object_borders.h"
#include "objects/object_selection.h"
#include "resources/resource_ids.h"
#include "tables/cell_borders.h"
#include "tables/table.h"
#include "tables/table_insertion.h"
#include "tests/support/dialog_host.h"
#include "tests/support/document_frame_fixture.h"
#include "tests/support/program_resources.h"
#include "views/document_view.h"
#include "views/selection.h"
#include "views/view_tools.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

constexpr int kRowsField = 10, kColumnsField = 12;
constexpr int16_t kOuterLine = kBorderDefaultWidth, kInnerLine = 8, kCellMargin = 60, kObjectMargin = 120;

class TableInsertion : public DocumentFrameTest {
protected:
    static void SetUpTestSuite() {
        OpenProgramResources();
        PrepareDialogTests();
        SetUpSuite();
    }
    void SetUp() override {
        DocumentFrameTest::SetUp();
        const PageRecord& page = document->mainFlow->pageRecords[0];
        left = page.rect[0] + 1200;
        top = page.rect[1] + 1200;
        pageRight = page.rect[2];
    }

    // The table tool's band from (x, top) `width` wide, released; the dialog
    // gets the rows and columns (empty: as proposed) and then the keys.
    int Draw(int32_t x, int32_t width, const char* rows, const char* columns, std::u16string keys = u"\r") {
        DraggedFrame* band = TheDraggedFrame();
        band->page = 0;
        band->rect[0] = static_cast<int16_t>(x);
        band->rect[1] = static_cast<int16_t>(top);
        band->rect[2] = static_cast<int16_t>(x + width);
        band->rect[3] = static_cast<int16_t>(top + 1000);
        SetViewTool(view, kToolTable, 0);
        int result = -1;
        WhileDialogRuns(
            [&](HWND dialog) {
                if (rows[0]) SendItemMessage(dialog, kRowsField, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(rows));
                if (columns[0])
                    SendItemMessage(dialog, kColumnsField, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(columns));
                for (char16_t key : keys) QwkTestKey(key == u'\r' ? VK_RETURN : VK_ESCAPE, 0);
            },
            [&] { result = InsertTableObjectAtPoint(document, view); });
        Drain();
        return result;
    }
    TableObject* Newest() {
        DocObject* object = document->objectCount ? document->objectList[document->objectCount - 1] : nullptr;
        return object && object->kind == kObjectTable ? static_cast<TableObject*>(object) : nullptr;
    }
    bool OnFirstPage(const DocObject* object) {
        for (const DocObject* o = document->pages[0].objects; o; o = o->next)
            if (o == object) return true;
        return false;
    }
    const CellBorders& BordersOf(const TableCell& cell) { return document->cellBorders.records[cell.borders]; }

    int32_t left = 0, top = 0, pageRight = 0;
};

TEST_F(TableInsertion, TheToolMakesEqualColumnsOnTheBandAndEntersTheFirstCell) {
    struct Case {
        const char* name;
        int32_t x, width;
        const char *rows, *columns;
        int32_t rowCount, columnCount, tableWidth;
    } const cases[] = {
        {"as proposed", 0, 9001, "", "", 3, 3, 9001},  // integer division: 3000 each
        {"chosen", 0, 6000, "2", "4", 2, 4, 6000},
        {"a click", 0, 5, "1", "3", 1, 3, 1890},
        {"a click near the edge", -1, 0, "1", "2", 1, 2, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t x = c.x < 0 ? pageRight - 900 : left;
        const int before = document->objectCount;
        ASSERT_EQ(Draw(x, c.width, c.rows, c.columns), 1);
        ASSERT_EQ(document->objectCount, before + 1);
        TableObject* object = Newest();
        ASSERT_NE(object, nullptr);
        EXPECT_FALSE(object->flags & kObjectInline);
        EXPECT_EQ(object->page, 0);
        EXPECT_TRUE(OnFirstPage(object));
        EXPECT_EQ(object->x, x - kObjectMargin);
        EXPECT_EQ(object->y, top - kObjectMargin);
        const Table* table = object->table;
        ASSERT_EQ(table->rowCount, c.rowCount);
        ASSERT_EQ(table->cellCount, c.rowCount * c.columnCount);
        const int16_t cellWidth = static_cast<int16_t>(c.tableWidth / c.columnCount);
        int32_t rowTop = top, height = 0;
        for (int r = 0; r < table->rowCount; ++r) {
            const TableRow& row = table->rows[r];
            ASSERT_EQ(row.cellCount, c.columnCount);
            EXPECT_EQ(row.position[0], rowTop) << "row " << r;
            EXPECT_EQ(row.xOffset, x);
            EXPECT_EQ(row.minHeight, kNewTableRowHeight);
            EXPECT_GE(row.height, kNewTableRowHeight);
            for (int col = 0; col < row.cellCount; ++col) {
                EXPECT_EQ(row.firstCell[col].width, cellWidth);
                EXPECT_EQ(row.firstCell[col].x, x + col * cellWidth);
            }
            rowTop += row.height;
            height += row.height;
        }
        EXPECT_EQ(object->height, kObjectMargin + height + kObjectMargin);
        // The cursor waits in the first cell, whose text keeps inside the cell's margins.
        const TableCell& first = table->rows[0].firstCell[0];
        ASSERT_EQ(first.flags & kCellKindMask, kCellText);
        EXPECT_EQ(view->currentFlow, first.flow);
        EXPECT_EQ(view->currentTable, table);
        EXPECT_EQ(view->tool, kToolText);
        EXPECT_TRUE(object->selected & 1);
        EXPECT_TRUE(std::equal(first.margins, first.margins + 4, first.flow->pageRecords[0].insets));
    }
}

TEST_F(TableInsertion, ANewTableHasSingleLinesOutsideAndThinOnesBetweenItsCells) {
    ASSERT_EQ(Draw(left, 6000, "2", "2"), 1);
    const Table* table = Newest()->table;
    const TableCell &topLeft = table->rows[0].firstCell[0], &bottomRight = table->rows[1].firstCell[1];
    struct Side {
        const TableCell& cell;
        int side;  // top, bottom, left, right
        uint8_t kind;
        int16_t width;
    } const sides[] = {
        {topLeft, 0, kBorderSingle, kOuterLine},     {topLeft, 2, kBorderSingle, kOuterLine},
        {topLeft, 1, kBorderSingle, kInnerLine},     {topLeft, 3, kBorderSingle, kInnerLine},
        {bottomRight, 0, kBorderNone, kOuterLine},   {bottomRight, 2, kBorderNone, kOuterLine},
        {bottomRight, 1, kBorderSingle, kOuterLine}, {bottomRight, 3, kBorderSingle, kOuterLine},
    };
    for (const Side& s : sides) {
        SCOPED_TRACE(s.side);
        EXPECT_EQ(BordersOf(s.cell).sides[s.side].kind, s.kind);
        if (s.kind != kBorderNone) EXPECT_EQ(BordersOf(s.cell).sides[s.side].width, s.width);
    }
    // The margins hold the lines: left, top, right, bottom.
    const int16_t topLeftMargins[4] = {kCellMargin + kOuterLine, kCellMargin + kOuterLine, kCellMargin + kInnerLine,
                                       kCellMargin + kInnerLine};
    EXPECT_TRUE(std::equal(topLeftMargins, topLeftMargins + 4, topLeft.margins));
    const int16_t bottomRightMargins[4] = {kCellMargin, kCellMargin, kCellMargin + kOuterLine,
                                           kCellMargin + kOuterLine};
    EXPECT_TRUE(std::equal(bottomRightMargins, bottomRightMargins + 4, bottomRight.margins));
}

TEST_F(TableInsertion, DrawingATableIsOneUndoStep) {
    ASSERT_EQ(Draw(left, 6000, "", ""), 1);
    TableObject* object = Newest();
    ASSERT_TRUE(OnFirstPage(object));
    ASSERT_EQ(UndoRedoCommand(view, 1), 1);
    EXPECT_FALSE(OnFirstPage(object));
    ASSERT_EQ(UndoRedoCommand(view, 0), 1);
    EXPECT_TRUE(OnFirstPage(object));
}

TEST_F(TableInsertion, ACancelledDialogOrTooManyCellsMakeNothing) {
    char tooLarge[256];
    LoadResString(nullptr, kTextTableTooLarge, tooLarge, sizeof tooLarge);
    struct Case {
        const char *rows, *columns;
        std::u16string keys;
        bool made, refused;
    } const cases[] = {
        {"", "", u"\x1b", false, false},
        {"30", "91", u"\r\r\x1b", false, true},  // 2730 cells: refused, the dialog stays open
        {"25", "60", u"\r", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rows) + "x" + c.columns);
        const int before = document->objectCount, shown = LastMessageBox()->count;
        EXPECT_EQ(Draw(left, 9000, c.rows, c.columns, c.keys), c.made ? 1 : 0);
        EXPECT_EQ(document->objectCount, before + (c.made ? 1 : 0));
        EXPECT_EQ(LastMessageBox()->count, shown + (c.refused ? 1 : 0));
        if (c.refused) {
            EXPECT_STREQ(LastMessageBox()->text, tooLarge);
        }
    }
}

// Lines that widen a cell's margins move its text in with them; the table
// on its page restacks its rows and grows with a row that grew, whether
// lines or typed text made it grow.
TEST_F(TableInsertion, ATableOnAPageGrowsWithItsRows) {
    ASSERT_EQ(Draw(left, 6000, "2", "2"), 1);
    TableObject* object = Newest();
    Table* table = object->table;
    const TableCell& first = table->rows[0].firstCell[0];
    const auto expectStacked = [&](const char* step) {
        SCOPED_TRACE(step);
        int32_t rows = 0;
        for (int r = 0; r < table->rowCount; ++r) {
            EXPECT_EQ(table->rows[r].position[0], top + rows) << r;
            rows += table->rows[r].height;
        }
        EXPECT_EQ(object->height, kObjectMargin + rows + kObjectMargin);
        EXPECT_EQ(object->y + kObjectMargin, top);
        EXPECT_TRUE(std::equal(first.margins, first.margins + 4, first.flow->pageRecords[0].insets));
    };
    int32_t rowHeight = table->rows[0].height;
    Border thick[4];
    InitBorders(thick, 4);
    for (Border& side : thick) {
        side.kind = kBorderSingle;
        side.width = 240;
    }
    ApplyTableObjectBorders(document, object, thick);
    Drain();
    EXPECT_EQ(first.margins[1], kCellMargin + 240);
    EXPECT_GT(table->rows[0].height, rowHeight);
    expectStacked("lines");
    rowHeight = table->rows[0].height;
    for (int line = 0; line < 3; ++line) QwkTestKey(VK_RETURN, 0);
    Drain();
    EXPECT_GT(table->rows[0].height, rowHeight);
    expectStacked("typed lines");
}

}  // namespace
