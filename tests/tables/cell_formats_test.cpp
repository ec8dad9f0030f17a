// Cell and row formats: the summary of a selection with its mixed fields,
// the set fields written back, row lengths changed within the table's
// limits, and the two dialogs driven through their commands.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controls/core/control_messages.h"
#include "dialogs/dialog_items.h"
#include "document/formats/borders.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "editing/undo/undo_commands.h"
#include "tables/interface/cell_borders.h"
#include "tables/interface/cell_formats.h"
#include "tables/interface/table_cursor.h"
#include "tables/model/table.h"
#include "tests/support/dialog_frame_fixture.h"
#include "tests/support/dialog_host.h"
#include "tests/support/dialog_tables.h"
#include "tests/support/program_resources.h"
#include "views/commands/command_table.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

class CellFormats : public DialogFrameTest {
protected:
    TableObject* InlineTable(const char* rows, const char* columns) {
        TableObject* object = InsertInlineTableByDialog(document, view, rows, columns);
        Drain();
        return object;
    }
    void Select(Table* table, int row, int column, int endRow, int endColumn) {
        ASSERT_EQ(EnterCell(view, table, row, column, kCellRight), 1);
        view->selectionKind = kSelectionCells;
        view->cellEndRow = endRow;
        view->cellEndColumn = endColumn;
    }
    // Runs the command with its dialog: inside(dialog) looks and sets, then OK or Escape.
    int Command(uint16_t id, const std::function<void(HWND)>& inside, bool ok = true) {
        WhileDialogRuns(
            [&](HWND dialog) {
                inside(dialog);
                if (ok)
                    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
                else
                    QwkTestKey(VK_ESCAPE, 0);
            },
            [&] { ExecuteCommand(document, view, id, 0); });
        Drain();
        return 1;
    }
    static std::string ItemText(HWND dialog, int id) {
        char text[64] = {};
        SendItemMessage(dialog, id, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        return text;
    }
    int16_t LineWidth(const TableCell& cell, int side) {
        int16_t widths[4];
        CellBorderWidths(document, &cell, widths);
        return widths[side];
    }
};

}  // namespace

// The summary shows distances less the lines and marks what differs; only
// the fields set in it are written back.
TEST_F(CellFormats, TheSummaryMarksWhatDiffersAndOnlySetFieldsAreWritten) {
    TableObject* object = InlineTable("2", "3");
    ASSERT_NE(object, nullptr);
    Table* table = object->table;
    table->rows[0].firstCell[1].width = 2000;
    table->rows[1].firstCell[1].flags |= kCellOptionBits[2];
    TableCell summary{};
    int first = 1;
    int32_t maxWidth = 30000;
    ASSERT_EQ(BuildCellFormatSummary(document, table, &summary, 0, 0, 1, 1, &maxWidth, &first), 1);
    const TableCell& corner = table->rows[0].firstCell[0];
    EXPECT_EQ(summary.margins[0], corner.margins[0] - LineWidth(corner, 0));
    // The top margins grew with the outer line: the distances are the same.
    EXPECT_EQ(summary.margins[1], corner.margins[1] - LineWidth(corner, 1));
    EXPECT_EQ(summary.width, kFieldMixed);
    EXPECT_TRUE(summary.flags & kCellOptionMixed[2]);
    EXPECT_FALSE(summary.flags & kCellOptionMixed[0]);

    const int16_t outsideMargin = table->rows[0].firstCell[2].margins[0];
    summary.margins[0] = 100;
    summary.flags = static_cast<uint16_t>((summary.flags | kCellOptionBits[1]) & ~kCellOptionMixed[1]);
    CellBorders untouched{};
    untouched.free = 1;
    int16_t widths[2][2];
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) widths[r][c] = table->rows[r].firstCell[c].width;
    ASSERT_EQ(ApplyCellFormat(view, table, &summary, &untouched, 0, 0, 1, 1), 1);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            SCOPED_TRACE(r * 10 + c);
            const TableCell& cell = table->rows[r].firstCell[c];
            EXPECT_EQ(cell.margins[0], 100 + LineWidth(cell, 0));
            EXPECT_EQ(cell.width, widths[r][c]);
            EXPECT_TRUE(cell.flags & kCellOptionBits[1]);
            EXPECT_EQ((cell.flags & kCellOptionBits[2]) != 0, r == 1 && c == 1);
        }
    EXPECT_EQ(table->rows[0].firstCell[2].margins[0], outsideMargin);  // not selected
}

// Each selected cell of a row may take the row's width less its other
// cells, shared; rows without selected cells do not limit.
TEST_F(CellFormats, TheWidthLimitIsTheSmallestShareOfARow) {
    TableObject* object = InlineTable("2", "4");
    ASSERT_NE(object, nullptr);
    Table* table = object->table;
    for (int c = 0; c < 4; ++c) table->rows[0].firstCell[c].width = 2000;
    TableCell summary{};
    int first = 1;
    int32_t maxWidth = 9000;
    ASSERT_EQ(BuildCellFormatSummary(document, table, &summary, 0, 1, 0, 2, &maxWidth, &first), 1);
    EXPECT_EQ(maxWidth, 2500);
}

// A set cell count makes every selected row that long: copies of its last
// cell, empty, or its last cells gone; past 2700 cells nothing changes.
TEST_F(CellFormats, RowsTakeTheCellCountWithinTheLimit) {
    TableObject* object = InlineTable("3", "5");
    ASSERT_NE(object, nullptr);
    Table* table = object->table;
    ASSERT_EQ(ApplyRowFormat(document, table, 0, 0,
                             [&] {
                                 TableRow r = table->rows[0];
                                 r.cellCount = 2;
                                 r.minHeight = kFieldMixed;
                                 return r;
                             }()),
              1);
    ASSERT_EQ(table->rows[0].cellCount, 2);
    table->rows[0].firstCell[1].width = 1234;
    TableRow summary{};
    BuildRowFormatSummary(table, 0, 1, &summary);
    EXPECT_EQ(summary.cellCount, kFieldMixed);
    summary.cellCount = 3;
    summary.minHeight = 500;
    ASSERT_EQ(ApplyRowFormat(document, table, 0, 1, summary), 1);
    EXPECT_EQ(table->rows[0].cellCount, 3);
    EXPECT_EQ(table->rows[0].firstCell[2].width, 1234);  // a copy of the last cell
    EXPECT_EQ(table->rows[0].firstCell[2].flow, nullptr);
    EXPECT_EQ(table->rows[1].cellCount, 3);
    EXPECT_EQ(table->rows[2].cellCount, 5);  // not selected
    EXPECT_EQ(table->cellCount, 11);
    EXPECT_EQ(table->rows[2].firstCell, table->cells + 6);
    EXPECT_EQ(table->rows[0].minHeight, 500);
    EXPECT_EQ(table->rows[1].minHeight, 500);

    TableObject* large = InlineTable("27", "100");
    ASSERT_NE(large, nullptr);
    TableRow wide = large->table->rows[0];
    wide.cellCount = 101;
    EXPECT_EQ(ApplyRowFormat(document, large->table, 0, 26, wide), 0);
    EXPECT_EQ(large->table->cellCount, 2700);
    EXPECT_EQ(large->table->rows[26].cellCount, 100);
}

// The cell format dialog shows mixed fields empty and leaves them; the row
// format dialog grows the selected rows, each one undo step; a last cell of
// no width does not stop the row format dialog from offering its counts.
TEST_F(CellFormats, TheDialogsShowTheSummaryAndChangeWhatIsSet) {
    TableObject* object = InlineTable("2", "2");
    ASSERT_NE(object, nullptr);
    Table* table = object->table;
    table->rows[0].firstCell[0].width = 2500;
    Select(table, 0, 0, 1, 1);
    std::string width;
    bool widthEnabled = false, widthAfterTick = true, widthAfterUntick = false;
    Command(6101, [&](HWND dialog) {
        width = ItemText(dialog, 10);
        widthEnabled = IsItemEnabled(dialog, 10);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(20, 2), 0);  // ticked
        widthAfterTick = IsItemEnabled(dialog, 10);
        while (SendItemMessage(dialog, 20, BTM_GETCHECK, 0, 0) != 0)
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(20, 2), 0);
        widthAfterUntick = IsItemEnabled(dialog, 10);
    });
    EXPECT_EQ(width, "");
    EXPECT_TRUE(widthEnabled);
    EXPECT_FALSE(widthAfterTick);
    EXPECT_TRUE(widthAfterUntick);
    table = TableInMainText(document)->table;
    EXPECT_EQ(table->rows[0].firstCell[0].width, 2500);
    EXPECT_NE(table->rows[0].firstCell[1].width, 2500);

    // Narrow cells leave room for more on the page; a last cell of no width
    // gives no count of its own.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            table->rows[r].firstCell[c].width = 1000;
            table->rows[r].firstCell[c].x = static_cast<int16_t>(table->rows[r].firstCell[0].x + 1000 * c);
        }
    table->rows[1].firstCell[1].width = 0;
    Select(table, 0, 0, 1, 1);
    std::string count;
    Command(6100, [&](HWND dialog) {
        count = ItemText(dialog, 10);
        SendItemMessage(dialog, 10, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("3"));
    });
    EXPECT_EQ(count, "2");
    table = TableInMainText(document)->table;
    EXPECT_EQ(table->rows[0].cellCount, 3);
    EXPECT_EQ(table->rows[1].cellCount, 3);
    EXPECT_NE(table->rows[1].firstCell[2].flow, nullptr);
    ASSERT_EQ(UndoRedoCommand(view, 1), 1);
    EXPECT_EQ(TableInMainText(document)->table->cellCount, 4);
}

// A borders record that cannot be interned (the pool is full) is not
// reported as applied; the cell keeps its own record.
TEST_F(CellFormats, ABordersRecordThatCannotBeInternedIsNotSuccess) {
    TableObject* object = InlineTable("1", "2");
    ASSERT_NE(object, nullptr);
    Table* table = object->table;
    CellBorders record{};
    InitCellBorders(&record);
    record.sides[0].kind = kBorderSingle;  // a line's width tells records apart
    int16_t width = 1;
    int interned = 0;
    while ((interned = InternCellBorders(document, &record)) >= 0 && width < 30000) record.sides[0].width = ++width;
    ASSERT_LT(interned, 0) << "the pool did not fill";
    TableCell summary{};
    int first = 1;
    int32_t maxWidth = 30000;
    ASSERT_EQ(BuildCellFormatSummary(document, table, &summary, 0, 0, 0, 1, &maxWidth, &first), 1);
    const int16_t before = table->rows[0].firstCell[0].borders;
    record.free = 0;
    EXPECT_EQ(ApplyCellFormat(view, table, &summary, &record, 0, 0, 0, 1), 0);
    EXPECT_EQ(table->rows[0].firstCell[0].borders, before);
}
