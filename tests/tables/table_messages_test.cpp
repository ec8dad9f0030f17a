// What the table takes of the view's messages: the page keys with a block
// of cells, and a pen drag that leaves a nested table for its parent.
#include <gtest/gtest.h>

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/modified_key.h"
#include "platform/windows/status_text.h"
#include "tables/interface/table_cursor.h"
#include "tables/interface/table_keys.h"
#include "tables/model/table.h"
#include "tests/support/dialog_host.h"
#include "tests/support/dialog_tables.h"
#include "tests/support/program_resources.h"
#include "tests/tables/page_table_fixture.h"
#include "views/cursor/selection.h"
#include "views/input/pen_pointer.h"
#include "wince/api/user.h"

namespace {

class TableMessages : public PageTableTest {
protected:
    uint32_t Key(uint8_t code, ModifiedKey modifiers) {
        const LPARAM lParam = static_cast<LPARAM>(static_cast<uint32_t>(code | modifiers) << 16);
        return HandleTableMessage(document, view, view->currentObject, kSecondKeyMessage, code, lParam);
    }
    void Block(Table* table, int row, int column, int endRow, int endColumn) {
        ASSERT_EQ(EnterCell(view, table, row, column, kCellRight), 1);
        view->selectionKind = kSelectionCells;
        view->cellEndRow = endRow;
        view->cellEndColumn = endColumn;
    }
};

}  // namespace

// With a block, Shift and a page key keep it and show its range; the key
// alone drops it, the caret back in the cursor cell. Without a block the
// view scrolls.
TEST_F(TableMessages, PageKeysKeepOrDropTheBlock) {
    TableObject* object = PageTable("3", "2");
    ASSERT_NE(object, nullptr);
    Table* table = object->table;
    for (uint8_t code : {VK_PRIOR, VK_NEXT, VK_HOME, VK_END}) {
        Block(table, 0, 0, 1, 1);
        SetStatusText(kStatusTableField, nullptr, 0);
        EXPECT_GT(Key(code, kKeyShift), 0xFFFFu) << int(code);
        EXPECT_EQ(view->selectionKind, kSelectionCells) << int(code);
        ASSERT_NE(CurrentStatusText(kStatusTableField), nullptr);
        EXPECT_STREQ(CurrentStatusText(kStatusTableField), "A1-B2");
        EXPECT_GT(Key(code, 0), 0xFFFFu) << int(code);
        EXPECT_NE(view->selectionKind, kSelectionCells) << int(code);
        EXPECT_EQ(view->cellRow, 0);
        EXPECT_EQ(view->cellColumn, 0);
    }
    SetStatusText(kStatusTableField, "A1", 0);
    EXPECT_EQ(Key(VK_NEXT, 0), 0u) << "the view scrolls";
    EXPECT_EQ(CurrentStatusText(kStatusTableField), nullptr);
}

// A pen drag from a nested table's cell out into its parent's cells goes on
// as a block of the parent, from the cell that holds the nested table.
TEST_F(TableMessages, ADragOutOfANestedTableSelectsInItsParent) {
    TableObject* object = PageTable("2", "2");
    ASSERT_NE(object, nullptr);
    Table* nested = NestTableByDialog(view, object->table, 0, 1, "2", "2");
    ASSERT_NE(nested, nullptr);
    Drain();
    view->currentObject = object;
    ASSERT_EQ(EnterCell(view, nested, 0, 0, kCellRight), 1);
    Table* parent = object->table;
    const TableCell& target = parent->rows[1].firstCell[0];
    const POINT at = Window(object->page, target.x + 100, parent->rows[1].position[0] + 50);
    ThePointerState().dragState = kDragText;
    EXPECT_GT(HandleTableMessage(document, view, object, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y)), 0xFFFFu);
    ThePointerState().dragState = kDragNone;
    EXPECT_EQ(view->currentTable, parent);
    EXPECT_EQ(view->selectionKind, kSelectionCells);
    EXPECT_EQ(view->cellRow, 0);
    EXPECT_EQ(view->cellColumn, 1);
    EXPECT_EQ(view->cellEndRow, 1);
    EXPECT_EQ(view->cellEndColumn, 0);
}
