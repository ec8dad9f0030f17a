// A block of cells that grows or shrinks by key is inverted on the screen
// cell by cell, as a whole repaint would show it.
#include <gtest/gtest.h>

#include <vector>

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "layout/formatter/object_layout.h"
#include "tables/tables.h"
#include "tests/support/layout_document.h"
#include "tests/support/painted_view.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_table.h"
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

}  // namespace
