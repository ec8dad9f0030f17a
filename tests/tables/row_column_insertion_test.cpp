// Rows and columns added to a table: copies of the rows and cells beside
// them (widths, heights, lines) without their text, above or left of the
// selection or after the last row and cell; the table's outer lines stay
// outside; the limits of rows, cells and the page refused with their
// messages; each insertion one undo step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "base/resources/resource_file.h"
#include "dialogs/dialog_items.h"
#include "dialogs/message_boxes.h"
#include "document/formats/borders.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "editing/undo/undo_commands.h"
#include "resources/resource_ids.h"
#include "tables/interface/cell_blocks.h"
#include "tables/interface/row_column_insertion.h"
#include "tables/interface/table_cursor.h"
#include "tables/interface/table_insertion.h"
#include "tables/layout/cell_flows.h"
#include "tables/model/table.h"
#include "tests/support/dialog_frame_fixture.h"
#include "tests/support/dialog_host.h"
#include "tests/support/dialog_tables.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_flow.h"
#include "tests/tables/table_dialog_fields.h"
#include "views/commands/command_table.h"
#include "views/input/view_tools.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

constexpr int kCountField = 10;
constexpr int kTopSide = 0, kLeftSide = 2;  // sides of a cell's lines

class RowColumnInsertion : public DialogFrameTest {
protected:
    // Runs run(), which may open a dialog: the field gets the text (empty:
    // as proposed) and the dialog the keys.
    int WithDialog(int field, const char* text, const std::u16string& keys, const std::function<int()>& run) {
        int result = -1;
        WhileDialogRuns(
            [&](HWND dialog) {
                if (text[0]) SendItemMessage(dialog, field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
                for (char16_t key : keys) QwkTestKey(key == u'\r' ? VK_RETURN : VK_ESCAPE, 0);
            },
            [&] { result = run(); });
        Drain();
        return result;
    }
    int WithoutDialog(const std::function<int()>& run) {
        const int result = run();
        Drain();
        return result;
    }
    void TableSizeDialog(HWND dialog, const char* rows, const char* columns) {
        SendItemMessage(dialog, kRowsField, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(rows));
        SendItemMessage(dialog, kColumnsField, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(columns));
        QwkTestKey(VK_RETURN, 0);
    }
    // A table at the end of the text.
    TableObject* InlineTable(const char* rows, const char* columns) {
        TableObject* object = InsertInlineTableByDialog(document, view, rows, columns);
        Drain();
        return object;
    }
    // The table paragraph's table.
    TableObject* TableInText() { return TableInMainText(document); }
    TableObject* Newest() { return NewestTableObject(document); }
    // A table drawn on the first page from (x, y), width wide.
    TableObject* PageTable(int32_t x, int32_t y, int32_t width, const char* rows, const char* columns) {
        TableObject* object = DrawTableByDialog(document, view, x, y, width, rows, columns);
        Drain();
        return object;
    }
    void EnterCell(TableObject* object, int row, int column) {
        ASSERT_EQ(EnterTableAtRow(view, object, row, kCellRight), 1);
        // The cursor passes only cells that have their text flows.
        for (int c = 0; c <= column; ++c) GetCellFlow(document, view, object->table, row, c, 0);
        for (int c = 0; c < column; ++c) ASSERT_EQ(MoveTableCursor(document, view, kCellRight, 0, 1, 0), 1);
        view->selectionKind = kSelectionCaret;
        view->cellEndRow = view->cellRow;
        view->cellEndColumn = view->cellColumn;
    }
    void SelectBlock(int firstRow, int firstColumn, int lastRow, int lastColumn) {
        view->selectionKind = kSelectionCells;
        view->cellRow = firstRow;
        view->cellColumn = firstColumn;
        view->cellEndRow = lastRow;
        view->cellEndColumn = lastColumn;
    }
    const CellBorders& BordersOf(const TableCell& cell) { return document->cellBorders.records[cell.borders]; }
    static bool EmptyCell(const TableCell& cell) {
        if ((cell.flags & kCellKindMask) == kCellEmpty) return true;
        return (cell.flags & kCellKindMask) == kCellText && cell.flow && cell.flow->firstParagraph->length == 0 &&
               cell.flow->firstParagraph->next->next == nullptr;
    }
    std::string Message(uint32_t number) {
        char text[256];
        LoadResString(nullptr, number, text, sizeof text);
        return text;
    }
};

// Rows are told apart by their minimum heights and their cells by widths.
void MarkRows(Table* table) {
    for (int r = 0; r < table->rowCount; ++r) {
        TableRow& row = table->rows[r];
        row.minHeight = static_cast<int16_t>(400 + 100 * r);
        for (int c = 0; c < row.cellCount; ++c) row.firstCell[c].width = static_cast<int16_t>(1000 + 100 * r + c);
    }
}

std::vector<int> RowMarks(const Table* table) {
    std::vector<int> marks;
    for (int r = 0; r < table->rowCount; ++r) marks.push_back((table->rows[r].minHeight - 400) / 100);
    return marks;
}

TEST_F(RowColumnInsertion, RowsGoAboveTheSelectionOrAfterTheLastRowAndAreUndone) {
    TableObject* object = InlineTable("3", "2");
    ASSERT_NE(object, nullptr);
    Table* table = object->table;
    QwkTestText(u"text");  // the first cell's text stays in its cell
    Drain();
    MarkRows(table);
    enum How { kCommand, kAppend, kTab, kBlock, kArray };
    const auto run = [&](How how) {
        switch (how) {
            case kCommand:
                return WithDialog(kCountField, "2", u"\r", [&] {
                    ExecuteCommand(document, view, 6102, 0);
                    return 1;
                });
            case kAppend:
                return WithDialog(kCountField, "2", u"\r", [&] {
                    ExecuteCommand(document, view, 6108, 0);
                    return 1;
                });
            case kTab:
                return WithoutDialog([&] { return AppendTableRowWithoutDialog(view); });
            case kBlock:
                return WithoutDialog([&] { return InsertRowsCommand(view, 0); });
            case kArray:  // the array work alone, as its own undo step
                return SaveTableObjectUndo(view, table, 44) ? InsertRowsAt(view, table, 0, 1, 3, 0) : 0;
        }
        return -1;
    };
    struct Case {
        const char* name;
        int cursorRow;
        int block[2];  // selected rows; {-1, -1}: the cursor's cell alone
        How how;
        std::vector<int> marks;  // rows after the insertion, by the row each copies
        int cursorAfter;
    } const cases[] = {
        {"two above the cursor's row, by command", 1, {-1, -1}, kCommand, {0, 1, 1, 1, 2}, 3},
        {"two appended", 0, {-1, -1}, kAppend, {0, 1, 2, 2, 2}, 0},
        {"one appended by Tab", 1, {-1, -1}, kTab, {0, 1, 2, 2}, 1},
        {"a block's size above it", 2, {1, 2}, kBlock, {0, 1, 2, 1, 2}, 3},
        {"three above a block of two", 0, {0, 1}, kArray, {0, 1, 1, 0, 1, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterCell(object, c.cursorRow, 0);
        if (c.block[0] >= 0) SelectBlock(c.block[0], 0, c.block[1], 0);
        ASSERT_EQ(run(c.how), 1);
        ASSERT_EQ(RowMarks(table), c.marks);
        EXPECT_EQ(view->cellRow, c.cursorAfter);
        EXPECT_EQ(table->cellCount, table->rowCount * 2);
        for (int r = 0; r < table->rowCount; ++r) {
            const TableRow& row = table->rows[r];
            ASSERT_EQ(row.cellCount, 2);
            EXPECT_EQ(row.firstCell, table->cells + 2 * r);
            for (int col = 0; col < 2; ++col) EXPECT_EQ(row.firstCell[col].width, 1000 + 100 * c.marks[r] + col);
        }
        // The new rows' cells are empty; the text stays in the first cell of row 0's copy that was there first.
        int filled = 0;
        for (int i = 0; i < table->cellCount; ++i) filled += !EmptyCell(table->cells[i]);
        EXPECT_EQ(filled, 1);
        // The paragraph anchors every row.
        if (c.how != kArray) {
            EXPECT_EQ(object->anchorParagraph->length, table->rowCount * kAnchorCodeLength);
        }
        ASSERT_EQ(UndoRedoCommand(view, 1), 1);
        Drain();
        object = TableInText();
        ASSERT_NE(object, nullptr);
        table = object->table;
        EXPECT_EQ(RowMarks(table), (std::vector<int>{0, 1, 2}));
        view->selectionKind = kSelectionCaret;
    }
}

// Only the new first row carries the table's top line and only the new first
// column its left line; the cells that lose theirs give the width back from
// their margins.
TEST_F(RowColumnInsertion, ANewFirstRowOrColumnAloneCarriesTheOuterLine) {
    const PageRecord& page = document->mainFlow->pageRecords[0];
    TableObject* object = PageTable(page.rect[0] + 1200, page.rect[1] + 1200, 3000, "2", "2");
    ASSERT_NE(object, nullptr);
    const int16_t outerTop = BordersOf(object->table->rows[0].firstCell[1]).sides[kTopSide].width;
    const int16_t topMargin = object->table->rows[0].firstCell[1].margins[1];
    EnterCell(object, 0, 0);
    ASSERT_EQ(WithDialog(kCountField, "2", u"\r", [&] { return InsertRowsCommand(view, 0); }), 1);
    Table* table = object->table;
    ASSERT_EQ(table->rowCount, 4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << " cell " << c);
            const TableCell& cell = table->rows[r].firstCell[c];
            EXPECT_EQ(BordersOf(cell).sides[kTopSide].kind, r == 0 ? kBorderSingle : kBorderNone);
            EXPECT_EQ(BordersOf(cell).sides[kLeftSide].kind, c == 0 ? kBorderSingle : kBorderNone);
            if (r < 3) {
                EXPECT_EQ(cell.margins[1], r == 0 ? topMargin : topMargin - outerTop);
            }
        }

    EnterCell(object, 1, 0);
    ASSERT_EQ(WithDialog(kCountField, "1", u"\r", [&] { return InsertColumnsCommand(view, 0); }), 1);
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        ASSERT_EQ(table->rows[r].cellCount, 3);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(BordersOf(table->rows[r].firstCell[c]).sides[kLeftSide].kind,
                      c == 0 ? kBorderSingle : kBorderNone);
    }
    EXPECT_EQ(view->cellColumn, 1) << "the cursor keeps to its cell";
}

// New columns copy the cells at the selected columns (a shorter row its last
// cell) or each row's last cell, in every row; the table widens by them.
TEST_F(RowColumnInsertion, ColumnsCopyTheCellsBesideThemInEveryRowAndAreUndone) {
    const PageRecord& page = document->mainFlow->pageRecords[0];
    TableObject* object = PageTable(page.rect[0] + 1200, page.rect[1] + 1200, 3000, "2", "3");
    ASSERT_NE(object, nullptr);
    Table* table = object->table;
    MarkRows(table);
    // The second row gets two more cells of its own: rows of 3 and 5 cells.
    ASSERT_EQ(InsertColumnsAt(view, table, 1, 2, 1, 2, 2, kInsertBeforeSelection), 1);
    const auto widths = [&](int row) {
        std::vector<int> w;
        for (int c = 0; c < table->rows[row].cellCount; ++c) w.push_back(table->rows[row].firstCell[c].width - 1000);
        return w;
    };
    ASSERT_EQ(widths(0), (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(widths(1), (std::vector<int>{100, 101, 102, 102, 102}));
    enum How { kDialog, kAppend, kArray };
    struct Case {
        const char* name;
        int cursorColumn;
        int block[2];
        How how;
        std::vector<int> row0, row1;
        int cursorAfter;
    } const cases[] = {
        {"two left of the cursor's column",
         1,
         {-1, -1},
         kDialog,
         {0, 1, 1, 1, 2},
         {100, 101, 101, 101, 102, 102, 102},
         3},
        {"one appended", 0, {-1, -1}, kAppend, {0, 1, 2, 2}, {100, 101, 102, 102, 102, 102}, 0},
        {"a block of two left of it", 0, {0, 1}, kDialog, {0, 1, 0, 1, 2}, {100, 101, 100, 101, 102, 102, 102}, 2},
        {"two at column 4: the short row at its end",
         0,
         {-1, -1},
         kArray,
         {0, 1, 2, 2, 2},
         {100, 101, 102, 102, 102, 102, 102},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterCell(object, 0, c.cursorColumn);
        if (c.block[0] >= 0) SelectBlock(0, c.block[0], 0, c.block[1]);
        const int32_t cells = table->cellCount;
        int done = 0;
        if (c.how == kArray) {
            ASSERT_EQ(SaveTableObjectUndo(view, table, 46), 1);
            done = InsertColumnsAt(view, table, 0, 4, 1, 4, 2, kInsertBeforeSelection);
        } else if (c.block[0] >= 0) {
            done = WithoutDialog([&] { return InsertColumnsCommand(view, 0); });
        } else {
            done = WithDialog(kCountField, c.how == kAppend ? "1" : "2", u"\r",
                              [&] { return InsertColumnsCommand(view, c.how == kAppend ? 1 : 0); });
        }
        ASSERT_EQ(done, 1);
        EXPECT_EQ(widths(0), c.row0);
        EXPECT_EQ(widths(1), c.row1);
        EXPECT_EQ(table->cellCount, cells + 2 * (static_cast<int32_t>(c.row0.size()) - 3));
        EXPECT_EQ(view->cellColumn, c.cursorAfter);
        int filled = 0;
        for (int i = 0; i < table->cellCount; ++i) filled += !EmptyCell(table->cells[i]);
        EXPECT_EQ(filled, 0);
        ASSERT_EQ(UndoRedoCommand(view, 1), 1);
        Drain();
        object = Newest();
        ASSERT_NE(object, nullptr);
        table = object->table;
        ASSERT_EQ(widths(0), (std::vector<int>{0, 1, 2}));
        view->selectionKind = kSelectionCaret;
    }
}
// A table that would pass 1000 rows, 2700 cells, the page's bottom or its
// right edge stays as it was, with the message that says why.
TEST_F(RowColumnInsertion, TablesKeepWithinTheirLimits) {
    const PageRecord& page = document->mainFlow->pageRecords[0];
    const int32_t left = page.rect[0] + 1200, top = page.rect[1] + 1200;
    enum Kind { kInline, kPage };
    enum What { kTabRow, kRows, kColumn };
    struct Case {
        const char* name;
        Kind kind;
        int32_t x, y, width;
        const char *rows, *columns;
        What what;
        uint32_t message;
    } const cases[] = {
        {"2700 cells by rows", kInline, 0, 0, 0, "26", "60", kRows, kTextTableTooLarge},
        {"at the page's bottom", kPage, left, page.rect[3] - 600, 3000, "1", "2", kTabRow, kTextNoRoomForRows},
        {"at the page's right edge", kPage, page.rect[2] - 3100, top, 3000, "1", "3", kColumn, kTextNoRoomForColumns},
        {"1000 rows", kInline, 0, 0, 0, "1000", "1", kTabRow, kTextNoRoomForRows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableObject* object =
            c.kind == kInline ? InlineTable(c.rows, c.columns) : PageTable(c.x, c.y, c.width, c.rows, c.columns);
        ASSERT_NE(object, nullptr);
        const Table* table = object->table;
        ASSERT_EQ(table->rowCount, atoi(c.rows));
        EnterCell(object, table->rowCount - 1, 0);
        const int32_t rows = table->rowCount, cells = table->cellCount, cursor = view->cellRow;
        const int shown = LastMessageBox()->count;
        if (c.what == kRows) {
            // 20 rows of 60 cells are too many once asked for.
            EXPECT_EQ(WithDialog(kCountField, "20", u"\r\r", [&] { return InsertRowsCommand(view, 1); }), 0);
        } else {
            QwkTestKey(VK_RETURN, 0);  // the message
            EXPECT_EQ(c.what == kTabRow ? AppendTableRowWithoutDialog(view) : InsertColumnsCommand(view, 1), 0);
            Drain();
        }
        EXPECT_EQ(LastMessageBox()->count, shown + 1);
        EXPECT_EQ(LastMessageBox()->text, Message(c.message));
        EXPECT_EQ(table->rowCount, rows);
        EXPECT_EQ(table->cellCount, cells);
        EXPECT_EQ(view->cellRow, cursor);
    }
}

// A table of 2700 cells is larger than one block of the document's memory:
// it is made and grows to the limit, and one cell more is refused.
TEST_F(RowColumnInsertion, ATableGrowsTo2700CellsAndNoFurther) {
    TableObject* object = InlineTable("26", "100");
    ASSERT_NE(object, nullptr);
    const Table* table = object->table;
    ASSERT_EQ(table->cellCount, 2600);
    EnterCell(object, table->rowCount - 1, 0);
    const int shown = LastMessageBox()->count;
    EXPECT_EQ(WithoutDialog([&] { return AppendTableRowWithoutDialog(view); }), 1);
    table = object->table;
    ASSERT_EQ(table->rowCount, 27);
    ASSERT_EQ(table->cellCount, 2700);
    const TableRow& last = table->rows[26];
    EXPECT_EQ(last.firstCell + last.cellCount, table->cells + 2700);
    EXPECT_NE(last.firstCell[99].flow, nullptr);
    EXPECT_EQ(LastMessageBox()->count, shown);

    QwkTestKey(VK_RETURN, 0);  // the message
    EXPECT_EQ(WithoutDialog([&] { return AppendTableRowWithoutDialog(view); }), 0);
    EXPECT_EQ(LastMessageBox()->count, shown + 1);
    EXPECT_EQ(LastMessageBox()->text, Message(kTextTableTooLarge));
    EXPECT_EQ(table->rowCount, 27);
    EXPECT_EQ(table->cellCount, 2700);
}

// In a nested table the new columns make the others narrower: every row
// still fills the nested table's width.
TEST_F(RowColumnInsertion, ANestedTableKeepsItsWidth) {
    ASSERT_NE(InlineTable("1", "2"), nullptr);
    WhileDialogRuns([&](HWND dialog) { TableSizeDialog(dialog, "2", "2"); },
                    [&] { InsertTableAtCursor(view, nullptr); });
    Drain();
    auto* nested = static_cast<Table*>(view->currentTable);
    ASSERT_NE(nested, nullptr);
    ASSERT_EQ(nested->ownerKind, kTableOwnedByCell);
    ASSERT_EQ(WithDialog(kCountField, "1", u"\r", [&] { return InsertColumnsCommand(view, 1); }), 1);
    for (int r = 0; r < nested->rowCount; ++r) {
        SCOPED_TRACE(r);
        const TableRow& row = nested->rows[r];
        ASSERT_EQ(row.cellCount, 3);
        int32_t total = 0;
        for (int c = 0; c < 3; ++c) total += row.firstCell[c].width;
        EXPECT_EQ(total, nested->width);
        EXPECT_LT(row.firstCell[2].width, nested->width / 2);
    }
}
}  // namespace
