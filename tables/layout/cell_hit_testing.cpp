// Finding the table cell under a point of a page, and entering it.
#include "tables/layout/cell_hit_testing.h"

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "layout/formatter/object_layout.h"
#include "tables/layout/cell_flows.h"
#include "tables/layout/row_splitting.h"
#include "tables/model/table.h"

namespace {

int RowPage(const TableRow& row) { return row.pageColumn & kLinePageIndexMask; }

// The row under the point among the rows of the page, from the start row on.
int RowAtPoint(const Table* table, int32_t x, int32_t y, int page, int start) {
    const int last = table->rowCount - 1;
    if (start < 0 || start > last) start = 0;
    if (page < RowPage(table->rows[0])) return 0;
    int first = start;
    while (first <= last && RowPage(table->rows[first]) != page) ++first;
    if (first > last) return last;
    // Rows of one page may stand in several columns: a row with another x
    // offset starts another column block.
    int32_t blockLeft = table->rows[first].xOffset;
    int best = first;
    for (int r = first; r <= last && RowPage(table->rows[r]) == page; ++r) {
        const TableRow& row = table->rows[r];
        if (row.xOffset != blockLeft) {
            const int32_t blockRight = blockLeft + table->width;
            if (x < blockRight + (row.xOffset - blockRight) / 2) break;
            blockLeft = row.xOffset;
        }
        if (row.position[0] < y) best = r;
        if (y < row.position[0] + row.height && x >= blockLeft && x < blockLeft + table->width) return r;
    }
    return best;
}

int ColumnAtPoint(const TableRow& row, int32_t x) {
    if (row.cellCount <= 0) return 0;
    for (int c = 0; c < row.cellCount; ++c) {
        if (row.firstCell[c].x + row.firstCell[c].width > x) return c;
    }
    return row.cellCount - 1;
}

}  // namespace

void GetCellRect(const Table* table, int row, int column, RECT* out) {
    const TableRow& record = table->rows[row];
    const TableCell& cell = record.firstCell[column];
    *out = RECT{cell.x, record.position[0], cell.x + cell.width, record.position[0] + record.height};
}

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

TextFlow* MakeCellCurrent(Document* document, DocumentView* view, Table* table, int row, int column) {
    TextFlow* flow = GetCellFlow(document, view, table, row, column, 1);
    if (!flow) return nullptr;
    view->currentTable = table;
    view->cellRow = view->cellEndRow = row;
    view->cellColumn = view->cellEndColumn = column;
    return flow;
}

}  // namespace

TextFlow* EnterContinuedRowCell(Document* document, DocumentView* view, const TextFlow* text, int block, int32_t x,
                                int32_t y) {
    ContinuedRowPart parts[kMaxPartsOnBlock];
    const int count = ContinuedRowsOnBlock(document, text, block, parts, kMaxPartsOnBlock);
    for (int i = 0; i < count; ++i) {
        RowPart area{};
        if (!RowPartArea(parts[i].table, parts[i].row, parts[i].part, &area)) continue;
        const TableRow& record = parts[i].table->rows[parts[i].row];
        const int32_t left = record.xOffset + area.shift;
        if (y < area.top || y >= area.top + area.height || x < left || x >= left + parts[i].table->width) continue;
        return MakeCellCurrent(document, view, parts[i].table, parts[i].row, ColumnAtPoint(record, x - area.shift));
    }
    return nullptr;
}

TextFlow* EnterTableCell(Document* document, DocumentView* view, DocObject* tableObject, int row, int32_t x, int32_t y,
                         int page) {
    if (!tableObject || tableObject->kind != kObjectTable) return nullptr;
    int column = 0;
    Table* table = TableCellAtPoint(static_cast<TableObject*>(tableObject)->table, x, y, page, &row, &column, 1);
    if (!table) return nullptr;
    return MakeCellCurrent(document, view, table, row, column);
}
