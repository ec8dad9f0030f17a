/*
 * Turns a request for rows, columns, a whole table or two given corners into the view's block of
 * cells and has it drawn. The block lives in the view: cellRow and cellColumn are its fixed
 * corner, cellEndRow and cellEndColumn its moving end. The select functions end in
 * SelectCellBlock, which stores the corners in the order given; GetSelectedCellRange sorts them
 * for code that edits. UpdateBlockHighlight stands apart: it inverts cells on the screen and
 * leaves the view's corners alone.
 */
#include "tables/interface/cell_block_selection.h"

#include <algorithm>

#include "document/apply/format_sync.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "layout/painter/view_painter.h"
#include "objects/model/object_placement.h"
#include "platform/drawing/drawing_context.h"
#include "tables/editing/table_copy.h"
#include "tables/interface/table_cursor.h"
#include "tables/layout/row_splitting.h"
#include "tables/model/cell_selection.h"
#include "tables/model/table.h"
#include "views/cursor/selection_visibility.h"
#include "views/window/view_context.h"

namespace {

// The widest row's last column among the rows first..last.
int LastColumnOfRows(const Table* table, int first, int last) {
    // Starting from one keeps the result at column 0 or above even when the rows hold no cells.
    int cells = 1;
    for (int r = first; r <= last; ++r) cells = std::max<int>(cells, table->rows[r].cellCount);
    return cells - 1;
}

// A table without rows counts as none, so callers can take rowCount - 1 as a valid last row.
Table* CurrentTable(DocumentView* view) {
    auto* table = static_cast<Table*>(view->currentTable);
    return table && table->rowCount > 0 ? table : nullptr;
}

// Both corners belong to the block and may come in either order: corner (3, 2) with end (1, 0)
// takes in rows 1 to 3 and columns 0 to 2.
bool InBlock(int row, int column, int cornerRow, int cornerColumn, int endRow, int endColumn) {
    return row >= std::min(cornerRow, endRow) && row <= std::max(cornerRow, endRow) &&
           column >= std::min(cornerColumn, endColumn) && column <= std::max(cornerColumn, endColumn);
}

}  // namespace

int UpdateBlockHighlight(DocumentView* view, Table* table, int endRow, int endColumn, int cursorRow, int cursorColumn,
                         int oldEndRow, int oldEndColumn) {
    const DocObject* object = table->ownerKind == kTableOwnedByObject ? static_cast<DocObject*>(table->owner) : nullptr;
    // The rows of a table in the main text or in frames stand where their lines put them.
    TextFlow* text = object ? object->anchorFlow : nullptr;
    if (!text || (text != view->document->mainFlow && (text->flags & kFlowKindMask) != kFlowFrame)) return 0;
    DrawingContext* context = AcquireViewDC(view);
    if (!context) return 0;
    // The loops run over the union of the old and new blocks, cut to the table's rows. The right
    // edge is not cut here because each row's own cellCount bounds the column loop.
    const int first = std::max(std::min({cursorRow, endRow, oldEndRow}), 0);
    const int last = std::min(std::max({cursorRow, endRow, oldEndRow}), table->rowCount - 1);
    const int left = std::max(std::min({cursorColumn, endColumn, oldEndColumn}), 0);
    const int right = std::max({cursorColumn, endColumn, oldEndColumn});
    int block = -1;
    bool shown = false;
    for (int r = first; r <= last; ++r) {
        const TableRow& row = table->rows[r];
        // Each row stands in the block (page or frame) its line put it in; a
        // row that goes on over later columns, pages or frames has a part at
        // the top of each.
        for (int part = 0; part <= row.continuedParts; ++part) {
            RowPart area{};
            if (!RowOrPartArea(table, r, part, &area)) break;
            const int32_t top = area.top, height = area.height;
            // The transform is set again only when the block changes; while it cannot be set, the
            // parts in that block are skipped.
            if (area.block != block) {
                block = area.block;
                shown = SetFrameTransform(text, view, block, context) != 0;
            }
            if (!shown) continue;
            for (int c = left; c <= right && c < row.cellCount; ++c) {
                // A cell in both blocks or in neither already looks right. With the cursor at (0,
                // 0) and the end going from (1, 1) to (1, 2), only (0, 2) and (1, 2) are inverted.
                if (InBlock(r, c, cursorRow, cursorColumn, oldEndRow, oldEndColumn) ==
                    InBlock(r, c, cursorRow, cursorColumn, endRow, endColumn))
                    continue;
                const TableCell& cell = row.firstCell[c];
                const RECT box = {cell.x + area.shift, top, cell.x + area.shift + cell.width, top + height};
                InvertRectangle(context, &box);
            }
        }
    }
    ReleaseViewDC(view);
    return 1;
}

void RedrawCellBlock(DocumentView* view) {
    if (DocObject* object = TableOwnerObject(static_cast<Table*>(view->currentTable)))
        InvalidateObject(view->document, object);
}

// The caller sets currentTable first, since the corners are indexes into that table and are not
// checked here. Another kind of selection is hidden before the fields change, while the view still
// describes it.
int SelectCellBlock(DocumentView* view, int row, int column, int endRow, int endColumn) {
    if (view->selectionKind != kSelectionCells) SetSelectionVisible(view, 0);
    view->cellRow = row;
    view->cellColumn = column;
    view->cellEndRow = endRow;
    view->cellEndColumn = endColumn;
    view->selectionKind = kSelectionCells;
    view->selectionShown = 1;
    RedrawCellBlock(view);
    ShowCellRange(view);
    RequestCharFormatSync(view);
    RequestParaFormatSync(view);
    return 1;
}

// The rows are ordered before they are clamped: in a table of 4 rows, a call with 5 and 2 becomes
// 2 and 5, then 2 and 3.
int SelectRows(DocumentView* view, int firstRow, int lastRow) {
    Table* table = CurrentTable(view);
    if (!table) return 0;
    if (firstRow > lastRow) std::swap(firstRow, lastRow);
    firstRow = std::clamp(firstRow, 0, table->rowCount - 1);
    lastRow = std::clamp(lastRow, firstRow, table->rowCount - 1);
    return SelectCellBlock(view, firstRow, 0, lastRow, LastColumnOfRows(table, firstRow, lastRow));
}

int SelectColumns(DocumentView* view) {
    Table* table = CurrentTable(view);
    if (!table) return 0;
    return SelectCellBlock(view, 0, view->cellColumn, table->rowCount - 1, view->cellEndColumn);
}

int SelectTable(DocumentView* view) {
    Table* table = CurrentTable(view);
    if (!table) return 0;
    const int last = table->rowCount - 1;
    return SelectCellBlock(view, 0, 0, last, LastColumnOfRows(table, 0, last));
}

int SelectRowsCommand(DocumentView* view, int) { return SelectRows(view, view->cellRow, view->cellEndRow); }

int SelectColumnsCommand(DocumentView* view, int) { return SelectColumns(view); }

int SelectTableCommand(DocumentView* view, int) { return SelectTable(view); }

// The range starts as the cursor's cell, so the end fields are read only while a block is
// selected. Both ends of the result are inclusive.
void GetSelectedCellRange(const DocumentView* view, CellBlock* range) {
    *range = {view->cellRow, view->cellColumn, view->cellRow, view->cellColumn};
    if (view->selectionKind != kSelectionCells) return;
    range->lastRow = view->cellEndRow;
    range->lastColumn = view->cellEndColumn;
    if (range->firstRow > range->lastRow) std::swap(range->firstRow, range->lastRow);
    if (range->firstColumn > range->lastColumn) std::swap(range->firstColumn, range->lastColumn);
}
