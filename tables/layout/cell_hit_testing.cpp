// Finding the table cell under a point of a page, and entering it.
#include "tables/layout/cell_hit_testing.h"

#include <algorithm>

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/table_cells.h"
#include "layout/formatter/object_layout.h"
#include "tables/layout/cell_flows.h"
#include "tables/layout/row_splitting.h"
#include "tables/model/table.h"

namespace {

// The bits above the page index hold the row's text column, so the page must be masked out before
// it is compared.
int RowPage(const TableRow& row) { return row.pageColumn & kLinePageIndexMask; }

// The row under the point among the rows of the page, from the start row on.
int RowAtPoint(const Table* table, int32_t x, int32_t y, int page, int start) {
    // The table must have at least one row, as rows[0] is read below; TableCellAtPoint turns empty
    // tables away first.
    const int last = table->rowCount - 1;
    if (start < 0 || start > last) start = 0;
    if (page < RowPage(table->rows[0])) return 0;
    int first = start;
    while (first <= last && RowPage(table->rows[first]) != page) ++first;
    // No row from the start row on stands on this page: the last row is the nearest answer.
    if (first > last) return last;
    // Rows of one page may stand in several columns: a row with another x
    // offset starts another column block.
    int32_t blockLeft = table->rows[first].xOffset;
    int best = first;
    for (int r = first; r <= last && RowPage(table->rows[r]) == page; ++r) {
        const TableRow& row = table->rows[r];
        if (row.xOffset != blockLeft) {
            const int32_t blockRight = blockLeft + table->width;
            // The gap between two column blocks is shared at its middle: with a block from 0 to
            // 100 and the next at 120, x = 109 stays with the first and x = 110 goes on to the
            // second.
            if (x < blockRight + (row.xOffset - blockRight) / 2) break;
            blockLeft = row.xOffset;
        }
        if (row.position[0] < y) best = r;
        // Rows run downwards, so the first one whose bottom lies below the point is the hit; a
        // point above the block's first row gets that row as well. Points beside or below the
        // block end up with best.
        if (y < row.position[0] + row.height && x >= blockLeft && x < blockLeft + table->width) return r;
    }
    return best;
}

// Takes the first cell whose right edge lies beyond x, so a point on a shared border belongs to
// the right-hand cell, and points outside the row go to its first or last cell. A row without
// cells also gives 0, which is then no valid index.
int ColumnAtPoint(const TableRow& row, int32_t x) {
    if (row.cellCount <= 0) return 0;
    for (int c = 0; c < row.cellCount; ++c) {
        if (row.firstCell[c].x + row.firstCell[c].width > x) return c;
    }
    return row.cellCount - 1;
}

}  // namespace

// Row and column must be valid, as nothing is checked here. For a row that splits, the height is
// that of the part on its own page.
void GetCellRect(const Table* table, int row, int column, RECT* out) {
    const TableRow& record = table->rows[row];
    const TableCell& cell = record.firstCell[column];
    *out = RECT{cell.x, record.position[0], cell.x + cell.width, record.position[0] + record.height};
}

// Goes one table deeper per turn with the same point and page. The caller's start row serves the
// outer table alone; a nested one is searched from row 0.
Table* TableCellAtPoint(Table* table, int32_t x, int32_t y, int page, int* row, int* column, int descend) {
    for (int depth = 0; table && depth < kMaxTableNesting; ++depth) {
        if (table->rowCount <= 0) return nullptr;
        *row = RowAtPoint(table, x, y, page, *row);
        *column = ColumnAtPoint(table->rows[*row], x);
        if (!descend || table->rows[*row].cellCount <= 0) return table;
        const TableCell& cell = table->rows[*row].firstCell[*column];
        if ((cell.flags & kCellKindMask) != kCellNestedTable || !cell.nested) return table;
        table = cell.nested;
        *row = 0;
    }
    return nullptr;
}

namespace {

// The view changes after the flow is there, so on failure the cell cursor stays where it was.
// Setting the end row and column to the same cell drops any block of selected cells.
TextFlow* MakeCellCurrent(Document* document, DocumentView* view, Table* table, int row, int column) {
    TextFlow* flow = GetCellFlow(document, view, table, row, column, 1);
    if (!flow) return nullptr;
    view->currentTable = table;
    view->cellRow = view->cellEndRow = row;
    view->cellColumn = view->cellEndColumn = column;
    return flow;
}

// The part of a row that goes on onto a block of the text under a point of
// that block, of the given table only when one is given. 0 when none lies there.
int RowPartAtPoint(Document* document, const TextFlow* text, int block, int32_t x, int32_t y, const Table* only,
                   ContinuedRowPart* found, RowPart* area) {
    ContinuedRowPart parts[kMaxPartsOnBlock];
    const int count = ContinuedRowsOnBlock(document, text, block, parts, kMaxPartsOnBlock);
    for (int i = 0; i < count; ++i) {
        if (only && parts[i].table != only) continue;
        if (!RowPartArea(parts[i].table, parts[i].row, parts[i].part, area)) continue;
        const int32_t left = parts[i].table->rows[parts[i].row].xOffset + area->shift;
        // Top and left edges belong to the part, bottom and right edges do not, so parts that
        // touch do not both claim a point.
        if (y < area->top || y >= area->top + area->height || x < left || x >= left + parts[i].table->width) continue;
        *found = parts[i];
        return 1;
    }
    return 0;
}

}  // namespace

TextFlow* EnterContinuedRowCell(Document* document, DocumentView* view, const TextFlow* text, int block, int32_t x,
                                int32_t y) {
    ContinuedRowPart part{};
    RowPart area{};
    if (!RowPartAtPoint(document, text, block, x, y, nullptr, &part, &area)) return nullptr;
    // Cell positions are those of the row in its own block, so the part's shift to the right is
    // taken off x first.
    return MakeCellCurrent(document, view, part.table, part.row,
                           ColumnAtPoint(part.table->rows[part.row], x - area.shift));
}

int PointOntoRowOfPart(Table* table, int32_t* x, int32_t* y, int* block) {
    const DocObject* object = TableOwnerObject(table);
    if (!object || !object->anchorFlow) return 0;
    ContinuedRowPart part{};
    RowPart area{};
    if (!RowPartAtPoint(object->anchorFlow->document, object->anchorFlow, *block, *x, *y, table, &part, &area))
        return 0;
    // The depth into the part is kept but held within the row: with the part's top at 40, y = 120
    // lies 80 deep, and in a row at 700 of height 50 that becomes 749. The inner max keeps the
    // clamp's upper bound from falling below 0.
    const TableRow& row = table->rows[part.row];
    *x -= area.shift;
    *y = row.position[0] + std::clamp<int32_t>(*y - area.top, 0, std::max<int32_t>(row.height - 1, 0));
    *block = RowPage(row);
    return 1;
}

TextFlow* EnterTableCell(Document* document, DocumentView* view, DocObject* tableObject, int row, int32_t x, int32_t y,
                         int page) {
    // The kind must be checked before the cast to TableObject below.
    if (!tableObject || tableObject->kind != kObjectTable) return nullptr;
    int column = 0;
    Table* table = TableCellAtPoint(static_cast<TableObject*>(tableObject)->table, x, y, page, &row, &column, 1);
    if (!table) return nullptr;
    return MakeCellCurrent(document, view, table, row, column);
}
