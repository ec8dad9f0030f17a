// A block of cells that grows or shrinks by key is inverted on the screen
// cell by cell, as a whole repaint would show it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/table_cells.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/object_layout.h"
#include "tables/interface/cell_block_drag.h"
#include "tables/interface/cell_block_selection.h"
#include "tables/interface/table_cursor.h"
#include "tables/interface/table_mouse.h"
#include "tables/layout/cell_hit_testing.h"
#include "tables/layout/row_splitting.h"
#include "tables/model/table.h"
#include "tests/support/layout_document.h"
#include "tests/support/painted_view.h"
#include "tests/support/program_resources.h"
#include "tests/support/split_row_table.h"
#include "tests/support/test_table.h"
#include "views/cursor/selection.h"
#include "views/input/hit_testing.h"
#include "views/input/pen_pointer.h"
#include "wince/api/user.h"

namespace {

std::vector<uint32_t> Pixels(const PaintedView& screen, const RECT& area) {
    std::vector<uint32_t> pixels;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) pixels.push_back(screen.Pixel(x, y));
    return pixels;
}

TEST(CellBlockHighlight, ShiftRightTwiceAndBackInvertsOnlyTheCellsTheBlockEndPassed) {
    OpenProgramResources();
    LayoutDocument d;
    d.Add("Before the table");
    Table* table = MakeTextTable(d.doc(), 3, 4, "cell");
    AnchorTable(d.doc(), table, d.Add(""));
    d.Add("After the table");
    PaintedView screen(d.doc());
    DocumentView* view = screen.view();
    view->tool = 1;
    // The painted context stays the view's, as within one message.
    ++view->lockCount;
    ASSERT_EQ(ReformatDocument(d.doc(), view), 1);
    ASSERT_EQ(EnterCell(view, table, 1, 1, kCellRight), 1);
    ASSERT_EQ(SelectCellBlock(view, 1, 1, 1, 1), 1);
    screen.PaintInBands();
    for (int direction : {kCellRight, kCellRight, kCellLeft}) {
        ValidateRect(view->window, nullptr);
        ASSERT_EQ(MoveTableCursor(d.doc(), view, direction, 0, 0, 1), 1);
        EXPECT_FALSE(GetUpdateRect(view->window, nullptr, FALSE)) << "nothing left to repaint";
    }
    EXPECT_EQ(view->cellEndColumn, 2);
    RECT first, last;
    GetCellRect(table, 0, 0, &first);
    GetCellRect(table, 2, 3, &last);
    const RECT area = screen.OnScreen(0, RECT{first.left, first.top, last.right, last.bottom});
    RECT kept, left;
    GetCellRect(table, 1, 2, &kept);
    GetCellRect(table, 1, 3, &left);
    const RECT keptOnScreen = screen.OnScreen(0, kept), leftOnScreen = screen.OnScreen(0, left);
    EXPECT_GT(
        screen.Ink(RECT{keptOnScreen.left + 2, keptOnScreen.top + 2, keptOnScreen.left + 6, keptOnScreen.top + 6}), 0)
        << "the cell the block kept is inverted";
    EXPECT_EQ(
        screen.Ink(RECT{leftOnScreen.left + 2, leftOnScreen.top + 2, leftOnScreen.left + 6, leftOnScreen.top + 6}), 0)
        << "the cell the block left is not";
    const std::vector<uint32_t> stepped = Pixels(screen, area);
    InvalidateRect(view->window, nullptr, FALSE);
    screen.PaintInBands();
    EXPECT_EQ(Pixels(screen, area), stepped);
    --view->lockCount;
}

// A row that goes on at the top of the next page, in two columns at the top
// of the next column, or in linked frames at the top of the next frame: the
// block of selected cells is inverted on that part too, when the whole view is
// painted and when a key moves the block's end, both alike; and the pen on
// the part enters the cell under it.
TEST(CellBlockHighlight, TheContinuedPartOfASplitRowIsHighlightedToo) {
    OpenProgramResources();
    struct Case {
        const char* name;
        int columns;    // 0: the table stands in two linked frames
        int partBlock;  // where the row's part stands
        bool shifted;   // right of the row's own column
    } cases[] = {
        {"one column: the part on the next page", 1, 1, false},
        {"two columns: the part in the next column", 2, 0, true},
        {"linked frames: the part in the next frame", 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SplitRowView v(c.columns);
        Table* table = v.split.table;
        TextFlow* text = v.split.text;
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->rows[0].continuedParts, 1);
        RowPart area{};
        ASSERT_EQ(RowPartArea(table, 0, 1, &area), 1);
        ASSERT_EQ(area.block, c.partBlock);
        ASSERT_EQ(area.shift > 0, c.shifted);
        // The second cell's part: blank, so only the highlight inks it.
        const TableCell& second = table->rows[0].firstCell[1];
        const RECT logical = {second.x + area.shift, area.top, second.x + area.shift + second.width,
                              area.top + area.height};
        const RECT part = v.screen.OnScreenIn(text, area.block, logical);
        ASSERT_LT(part.bottom, 480);
        const RECT inside = {part.left + 2, part.top + 2, part.right - 2, part.bottom - 2};
        ASSERT_LT(inside.left, inside.right);
        ASSERT_LT(inside.top, inside.bottom);
        ASSERT_EQ(EnterCell(v.view, table, 0, 0, kCellRight), 1);
        ASSERT_EQ(SelectCellBlock(v.view, 0, 0, 0, 0), 1);
        v.screen.PaintInBands();
        EXPECT_EQ(v.screen.Ink(inside), 0) << "the block holds the first cell only";
        ValidateRect(v.view->window, nullptr);
        ASSERT_EQ(MoveTableCursor(v.doc(), v.view, kCellRight, 0, 0, 1), 1);
        EXPECT_EQ(v.view->cellEndColumn, 1);
        const int stepped = v.screen.Ink(inside);
        EXPECT_EQ(stepped, (inside.right - inside.left) * (inside.bottom - inside.top)) << "the key inverts the part";
        InvalidateRect(v.view->window, nullptr, FALSE);
        v.screen.PaintInBands();
        EXPECT_EQ(v.screen.Ink(inside), stepped) << "a whole repaint inverts it alike";
        const char* shot = c.columns == 0  ? "split_row_in_linked_frames"
                           : c.columns > 1 ? "split_row_in_columns"
                                           : "split_row_over_pages";
        v.screen.Save(shot);
        // The pen on the part, and nowhere beside it, enters the cell.
        const int32_t x = (logical.left + logical.right) / 2, y = (logical.top + logical.bottom) / 2;
        EXPECT_EQ(EnterContinuedRowCell(v.doc(), v.view, text, area.block, x, y), second.flow);
        EXPECT_EQ(v.view->cellColumn, 1);
        EXPECT_EQ(EnterContinuedRowCell(v.doc(), v.view, text, area.block, logical.right + table->width, y), nullptr);
    }
}

// The pen pressed on the first cell's part of a split row and held: moved
// within that cell's part it stays in the cell's text, moved into the second
// cell's part it selects the two cells of that row; at rest on the border
// between the parts it offers to drag the border.
TEST(CellBlockHighlight, APenDragFromTheContinuedPartGoesByThatPart) {
    OpenProgramResources();
    for (const int columns : {1, 2, 0}) {
        SCOPED_TRACE(columns);
        SplitRowView v(columns);
        ASSERT_NE(v.split.table, nullptr);
        const TableRow& row = v.split.table->rows[0];
        ASSERT_LT(v.parts[0].bottom, 480);
        const int32_t middle = (v.parts[0].top + v.parts[0].bottom) / 2;
        // The press on the first cell's part.
        ASSERT_EQ(PlaceCursorAtWindowPoint(v.doc(), v.view, v.parts[0].left + 4, v.parts[0].top + 4,
                                           ClickFlagsOfViewMode(v.doc())),
                  1);
        ASSERT_EQ(v.view->currentFlow, row.firstCell[0].flow);
        v.view->selectionKind = kSelectionText;
        ThePointerState().dragState = kDragText;
        EXPECT_EQ(DragCellBlock(v.doc(), v.view, WM_MOUSEMOVE, MAKELPARAM(v.parts[0].left + 4, middle)), 0)
            << "within the first cell the text is selected";
        EXPECT_EQ(v.view->selectionKind, kSelectionText);
        EXPECT_EQ(DragCellBlock(v.doc(), v.view, WM_MOUSEMOVE, MAKELPARAM(v.parts[1].left + 4, middle)), 1);
        EXPECT_EQ(v.view->selectionKind, kSelectionCells);
        EXPECT_EQ(v.view->cellRow, 0);
        EXPECT_EQ(v.view->cellEndRow, 0);
        EXPECT_EQ(v.view->cellColumn, 0);
        EXPECT_EQ(v.view->cellEndColumn, 1);
        ThePointerState().dragState = kDragNone;
        DocObject* object = TableOwnerObject(v.split.table);
        EXPECT_EQ(HoverColumnBorder(v.doc(), v.view, object, v.parts[1].left, middle), 1);
        EXPECT_EQ(v.view->tool, kToolColumnBorder);
        EXPECT_EQ(HoverColumnBorder(v.doc(), v.view, object, (v.parts[1].left + v.parts[1].right) / 2, middle), 0);
    }
}

}  // namespace
