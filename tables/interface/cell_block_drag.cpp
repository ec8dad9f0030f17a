#include "tables/interface/cell_block_drag.h"

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "tables/interface/cell_block_selection.h"
#include "tables/interface/table_cursor.h"
#include "tables/layout/cell_hit_testing.h"
#include "tables/model/cell_selection.h"
#include "tables/model/table.h"
#include "views/cursor/cursor_state.h"
#include "views/cursor/selection.h"
#include "views/input/hit_testing.h"
#include "views/input/pen_pointer.h"
#include "views/window/view_context.h"
#include "wince/api/user.h"

namespace {

// The point lies within the table's rows: from its left edge across its
// width, from its first row's top to its last row's bottom.
bool PointInTable(const Table* table, int32_t x, int32_t y) {
    if (table->rowCount <= 0) return false;
    const TableRow& last = table->rows[table->rowCount - 1];
    return x >= table->left && x < table->left + table->width && y >= table->rows[0].position[0] &&
           y < last.position[0] + TableRowHeight(last);
}

}  // namespace

int DragCellBlock(Document* document, DocumentView* view, UINT message, LPARAM point) {
    PointerState& pen = ThePointerState();
    auto* table = static_cast<Table*>(view->currentTable);
    if (!table || pen.dragState != kDragText || !IsTextTool(view)) return 0;
    if (message == WM_LBUTTONUP) {
        if (view->selectionKind != kSelectionCells) return 0;
        // The block stays as dragged: the text's own release would put a caret.
        if (view->window && GetCapture() == view->window) ReleaseCapture();
        pen.dragState = kDragNone;
        return 1;
    }
    int32_t x = static_cast<int16_t>(LOWORD(point)), y = static_cast<int16_t>(HIWORD(point));
    if (!AcquireViewDC(view)) return 0;
    const int page = PageAtWindowY(view, y);
    WindowToPagePoint(document->mainFlow, view, page, &x, &y);
    ReleaseViewDC(view);
    if (view->selectionKind != kSelectionCells && PointInCurrentCell(view, x, y, page)) return 0;
    int block = 0;
    if (!TablePointOfPagePoint(view, &x, &y, page, &block)) return 0;
    int row = view->cellEndRow, column = 0;
    int cursorRow = view->cellRow, cursorColumn = view->cellColumn;
    // Out of a nested table the block goes on in its parent, from the cell that holds it.
    for (int depth = 0; depth < kMaxTableNesting && table->ownerKind == kTableOwnedByCell && !PointInTable(table, x, y);
         ++depth) {
        auto* parent = static_cast<Table*>(table->owner);
        if (!parent || !FindCellOfContent(parent, table, &cursorRow, &cursorColumn)) return 0;
        table = parent;
        row = cursorRow;
    }
    if (TableCellAtPoint(table, x, y, block, &row, &column, 0) != table) return 1;
    const bool same = view->currentTable == table && view->cellRow == cursorRow && view->cellColumn == cursorColumn;
    if (view->selectionKind == kSelectionCells && same && row == view->cellEndRow && column == view->cellEndColumn)
        return 1;
    view->currentTable = table;
    SelectCellBlock(view, cursorRow, cursorColumn, row, column);
    return 1;
}
