// Column borders dragged with the pen: the widths on either side of the
// border, the minimum width, the rows the border moves in, the pointer
// turning into the border tool over an edge, and the drag as one undo step.
#include <gtest/gtest.h>

#include "base/memory/allocator.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/objects/table_cells.h"
#include "editing/undo/undo_commands.h"
#include "tables/interface/column_drag.h"
#include "tables/interface/table_cursor.h"
#include "tables/interface/table_keys.h"
#include "tables/interface/table_mouse.h"
#include "tables/layout/cell_hit_testing.h"
#include "tables/layout/table_layout.h"
#include "tables/model/table.h"
#include "tests/support/dialog_host.h"
#include "tests/support/dialog_tables.h"
#include "tests/support/program_resources.h"
#include "tests/support/split_row_table.h"
#include "tests/tables/page_table_fixture.h"
#include "views/cursor/selection.h"
#include "views/input/hit_testing.h"
#include "views/input/pen_pointer.h"
#include "views/input/view_input.h"
#include "wince/api/user.h"

namespace {

class ColumnDrag : public PageTableTest {
protected:
    // A page table with every cell 2000 wide, the cursor in its first cell.
    TableObject* PageTable(const char* rows, const char* columns) {
        TableObject* object = PageTableTest::PageTable(rows, columns);
        if (!object) return nullptr;
        SetWidths(object->table, 2000);
        EnterCell(view, object->table, 0, 0, kCellRight);
        return object;
    }
    void SetWidths(Table* table, int16_t width) {
        for (int r = 0; r < table->rowCount; ++r)
            for (int c = 0; c < table->rows[r].cellCount; ++c) table->rows[r].firstCell[c].width = width;
        RelayoutTableOwner(document, table, 0);
        Drain();
    }
    uint32_t Pen(UINT message, POINT at) {
        const LPARAM point = MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y));
        return HandleTableMessage(document, view, view->currentObject, message, message == WM_MOUSEMOVE ? 0 : 1, point);
    }
    // The border's x: the right edge of the cell left of it.
    static int32_t Edge(const Table* table, int row, int border) {
        const TableCell& cell = table->rows[row].firstCell[border - 1];
        return cell.x + cell.width;
    }
    static int16_t Width(const Table* table, int row, int column) { return table->rows[row].firstCell[column].width; }
};

}  // namespace

// The cells beside an inner border share their former total; none becomes
// narrower than 1/8 inch. The last border changes only the last cells.
TEST_F(ColumnDrag, TheCellsBesideTheBorderShareTheirWidthAboveTheMinimum) {
    struct Case {
        int border;
        int32_t shift;
        int16_t left, right;
    } const cases[] = {
        {1, -600, 1400, 2600}, {1, -1900, 150, 3850}, {1, 1950, 3850, 150}, {2, 500, 2000, 2500}, {2, -2500, 2000, 150},
    };
    TableObject* object = PageTable("2", "2");
    ASSERT_NE(object, nullptr);
    for (const Case& c : cases) {
        Table* table = object->table;
        SetWidths(table, 2000);
        const int32_t offset = table->rows[0].xOffset;
        ASSERT_EQ(
            ApplyColumnBorder(document, object, table, c.border, 0, 1, Edge(table, 0, c.border) + c.shift, offset), 1);
        Drain();
        for (int r = 0; r < 2; ++r) {
            EXPECT_EQ(Width(table, r, 0), c.left) << c.border << " by " << c.shift << ", row " << r;
            EXPECT_EQ(Width(table, r, 1), c.right) << c.border << " by " << c.shift << ", row " << r;
        }
        EXPECT_EQ(table->rows[1].firstCell[1].x, table->rows[1].firstCell[0].x + c.left) << "laid out again";
    }
}

// A border inside the selected block moves in the block's rows; otherwise
// in the run of rows where it lines up, and the pen cannot take it left of
// the left cell's left edge.
TEST_F(ColumnDrag, TheBorderMovesInTheBlockOrInTheRunWhereItLinesUp) {
    TableObject* object = PageTable("5", "2");
    ASSERT_NE(object, nullptr);
    Table* table = object->table;
    table->rows[4].firstCell[0].width = 1000;
    RelayoutTableOwner(document, table, 0);
    Drain();
    const ColumnDragState& drag = TheColumnDrag();
    const int page = object->page;
    const auto onBorder = [&](int row) {
        return Window(page, Edge(table, row, 1) - 10, table->rows[row].position[0] + 100);
    };
    const POINT second = onBorder(2);
    ASSERT_EQ(StartColumnDrag(document, view, object, second.x, second.y), 1);
    EXPECT_EQ(drag.border, 1);
    EXPECT_EQ(drag.firstRow, 0);
    EXPECT_EQ(drag.lastRow, 3) << "row 4's border stands elsewhere";
    EXPECT_EQ(drag.leftLimit, table->rows[0].firstCell[0].x);
    EXPECT_EQ(drag.rightLimit, table->rows[0].firstCell[1].x + 2000);
    TrackColumnDrag(document, view, object, 0, second.y, 1);
    EXPECT_EQ(drag.x, drag.leftLimit);
    TheColumnDrag().active = 0;

    EnterCell(view, table, 1, 0, kCellRight);
    view->selectionKind = kSelectionCells;
    view->cellEndRow = 2;
    view->cellEndColumn = 1;
    ASSERT_EQ(StartColumnDrag(document, view, object, second.x, second.y), 1);
    EXPECT_EQ(drag.firstRow, 1);
    EXPECT_EQ(drag.lastRow, 2);
    ASSERT_EQ(FinishColumnDrag(document, view, object, second.x - 40, second.y), 1);
    Drain();
    table = object->table;
    EXPECT_LT(Width(table, 1, 0), 2000);
    EXPECT_EQ(Width(table, 1, 0), Width(table, 2, 0));
    EXPECT_EQ(Width(table, 0, 0), 2000) << "outside the block";
    EXPECT_EQ(Width(table, 3, 0), 2000) << "outside the block";
}

// Resting on a cell's edge turns the pointer into the border tool, and a
// press drags the border instead of placing the cursor; the drag is one
// undo step, redone as it was.
TEST_F(ColumnDrag, APressOnAnEdgeDragsTheBorderAsOneUndoStep) {
    TableObject* object = PageTable("2", "2");
    ASSERT_NE(object, nullptr);
    Table* table = object->table;
    const int page = object->page;
    const int32_t middle = table->rows[0].position[0] + 100;
    const POINT inside = Window(page, table->rows[0].firstCell[0].x + 1000, middle);
    const POINT border = Window(page, Edge(table, 0, 1), middle);
    EXPECT_EQ(Pen(WM_MOUSEMOVE, inside), kInputNotHandled);
    EXPECT_EQ(view->tool, 1);
    EXPECT_GT(Pen(WM_MOUSEMOVE, border), 0xFFFFu);
    EXPECT_EQ(view->tool, kToolColumnBorder);
    EXPECT_GT(Pen(WM_LBUTTONDOWN, border), 0xFFFFu);
    EXPECT_TRUE(TheColumnDrag().active);
    Pen(WM_MOUSEMOVE, POINT{border.x - 30, border.y});
    EXPECT_GT(Pen(WM_LBUTTONUP, POINT{border.x - 30, border.y}), 0xFFFFu);
    EXPECT_FALSE(TheColumnDrag().active);
    EXPECT_EQ(ThePointerState().dragState, kDragNone);
    Drain();
    table = object->table;
    const int16_t left = Width(table, 0, 0), right = Width(table, 0, 1);
    EXPECT_LT(left, 2000);
    EXPECT_EQ(left + right, 4000);
    EXPECT_EQ(Width(table, 1, 0), left);
    EXPECT_EQ(Pen(WM_MOUSEMOVE, inside), kInputNotHandled);
    EXPECT_EQ(view->tool, 1) << "off the edge, the text tool again";

    ASSERT_EQ(UndoRedoCommand(view, 1), 1);
    Drain();
    table = static_cast<TableObject*>(NewestTableObject(document))->table;
    EXPECT_EQ(Width(table, 0, 0), 2000);
    EXPECT_EQ(Width(table, 1, 1), 2000);
    ASSERT_EQ(UndoRedoCommand(view, 0), 1);
    Drain();
    table = static_cast<TableObject*>(NewestTableObject(document))->table;
    EXPECT_EQ(Width(table, 0, 0), left);
    EXPECT_EQ(Width(table, 1, 1), right);
}

// The outer left border of a nested table is its parent cell's left edge:
// grabbing it drags the parent's border.
TEST_F(ColumnDrag, ANestedTablesOuterBorderBelongsToItsParent) {
    TableObject* object = PageTable("2", "2");
    ASSERT_NE(object, nullptr);
    Table* nested = NestTableByDialog(view, object->table, 0, 1, "2", "2");
    ASSERT_NE(nested, nullptr);
    Drain();
    view->currentObject = object;
    const TableCell& first = nested->rows[0].firstCell[0];
    const POINT left = Window(object->page, first.x + 20, nested->rows[0].position[0] + 50);
    const POINT inner = Window(object->page, first.x + first.width - 20, nested->rows[0].position[0] + 50);
    ASSERT_EQ(StartColumnDrag(document, view, object, left.x, left.y), 1);
    EXPECT_EQ(TheColumnDrag().table, object->table);
    EXPECT_EQ(TheColumnDrag().border, 1);
    TheColumnDrag().active = 0;
    ASSERT_EQ(StartColumnDrag(document, view, object, inner.x, inner.y), 1);
    EXPECT_EQ(TheColumnDrag().table, nested);
    EXPECT_EQ(TheColumnDrag().border, 1);
    TheColumnDrag().active = 0;
}

// Pressed on the border between the cells' parts of a split row, in the next
// page, column or linked frame, the border is grabbed there: its line runs
// over that part's whole height and follows the pen, also when the pen leaves
// the part downward; the release moves the border in the row.
TEST(ColumnDragOnARowsPart, TheLineIsDrawnOverThePartUnderThePen) {
    OpenProgramResources();
    // The undo step copies the table.
    ReserveEmergencyMemory(0);
    for (const int columns : {1, 2, 0}) {
        SCOPED_TRACE(columns);
        SplitRowView v(columns);
        ASSERT_NE(v.split.table, nullptr);
        const RECT& second = v.parts[1];
        ASSERT_LT(second.bottom, 480);
        v.screen.PaintInBands();
        ASSERT_EQ(PlaceCursorAtWindowPoint(v.doc(), v.view, v.parts[0].left + 4, v.parts[0].top + 4,
                                           ClickFlagsOfViewMode(v.doc())),
                  1);
        DocObject* object = TableOwnerObject(v.split.table);
        // The second cell's part is blank: only the line inks it.
        const RECT blank = {second.left + 3, second.top + 2, second.right - 3, second.bottom - 2};
        ASSERT_EQ(v.screen.Ink(blank), 0);
        const int32_t middle = (second.top + second.bottom) / 2;
        ASSERT_EQ(StartColumnDrag(v.doc(), v.view, object, second.left, middle), 1);
        const ColumnDragState& drag = TheColumnDrag();
        EXPECT_EQ(drag.table, v.split.table);
        EXPECT_EQ(drag.border, 1);
        const int32_t penX = (second.left + second.right) / 2;
        for (const int32_t penY : {middle, second.bottom + 20}) {
            TrackColumnDrag(v.doc(), v.view, object, penX, penY, 0);
            const RECT line = {penX - 2, blank.top, penX + 2, blank.bottom};
            EXPECT_GE(v.screen.Ink(line), 2 * (line.bottom - line.top)) << penY << ": over the part's whole height";
            EXPECT_EQ(v.screen.Ink(blank), v.screen.Ink(line)) << penY << ": nowhere else in the part";
        }
        TrackColumnDrag(v.doc(), v.view, object, penX, middle, 1);
        EXPECT_EQ(v.screen.Ink(blank), 0) << "the line is gone";
        const TableCell* cells = v.split.table->rows[0].firstCell;
        const int32_t total = cells[0].width + cells[1].width, left = cells[0].x;
        // The pen's x in the row: the second cell's middle, within a pixel or two.
        const int32_t pixel = cells[1].width / (second.right - second.left) + 1;
        EXPECT_NEAR(drag.x, cells[1].x + cells[1].width / 2, 2 * pixel);
        ASSERT_EQ(FinishColumnDrag(v.doc(), v.view, object, penX, middle), 1);
        const TableRow& dragged = static_cast<TableObject*>(object)->table->rows[0];
        EXPECT_EQ(left + dragged.firstCell[0].width, drag.x);
        EXPECT_EQ(dragged.firstCell[0].width + dragged.firstCell[1].width, total);
    }
}
