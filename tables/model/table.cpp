// Creating, freeing and searching table records.
#include "tables/model/table.h"

#include <algorithm>

#include "base/memory/pool.h"

#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "tables/model/cell_selection.h"

namespace {

// Row and cell heights are 16-bit lengths.
constexpr int32_t kMaxRowHeight = 32767;

}  // namespace

// The cell array of a full table is larger than one pool block: both arrays
// take the document's array blocks, which are not limited to 16-bit sizes.
Table* CreateTable(Document* document, int rows, int cells) {
    // With at least as many cells as rows, the split below leaves no row without a cell.
    if (rows < 1 || cells < rows || rows > kMaxTableRows || cells > kMaxTableCells) return nullptr;
    auto* table = static_cast<Table*>(DocumentAlloc(document, sizeof(Table)));
    if (!table) return nullptr;
    table->rows = static_cast<TableRow*>(DocumentAllocArray(document, sizeof(TableRow) * rows));
    table->cells = static_cast<TableCell*>(DocumentAllocArray(document, sizeof(TableCell) * cells));
    // The counts are still unset here, and FreeTable tests each array before freeing it, so either
    // one may be missing.
    if (!table->rows || !table->cells) {
        FreeTable(table);
        return nullptr;
    }
    table->rowCount = rows;
    table->cellCount = cells;
    // The remainder goes to the first rows, one cell each: 10 cells in 4 rows give 3, 3, 2 and 2.
    for (int r = 0; r < rows; ++r) table->rows[r].cellCount = static_cast<int16_t>(cells / rows + (r < cells % rows));
    RelinkRowCells(table);
    return table;
}

TableRow* ResizeTableRows(TableRow* rows, int32_t count) {
    if (count < 1 || count > kMaxTableRows) return nullptr;
    return static_cast<TableRow*>(DocumentReallocArray(rows, sizeof(TableRow) * static_cast<uint32_t>(count)));
}

// Rows point into this array through firstCell, so once the table holds the new array and counts,
// RelinkRowCells has to run before a row's cells are read.
TableCell* ResizeTableCells(TableCell* cells, int32_t count) {
    if (count < 1 || count > kMaxTableCells) return nullptr;
    return static_cast<TableCell*>(DocumentReallocArray(cells, sizeof(TableCell) * static_cast<uint32_t>(count)));
}

// The whole cell is overwritten without freeing its flow or nested table, so these must be
// released or moved beforehand. Null margins give the default on all four sides.
void InitTableCell(TableCell* cell, int16_t width, int16_t height, const int16_t* margins) {
    *cell = TableCell{};
    cell->width = width;
    cell->height = height;
    for (int i = 0; i < 4; ++i) cell->margins[i] = margins ? margins[i] : kDefaultCellMargin;
}

void FreeTable(Table* table) {
    if (!table) return;
    // Contents go before the array that holds their pointers; a nested table comes back here
    // through FreeCellContent. The owner's pointer to this table is not cleared.
    for (int c = 0; c < table->cellCount && table->cells; ++c) FreeCellContent(&table->cells[c]);
    if (table->cells) PoolFree(table->cells);
    if (table->rows) PoolFree(table->rows);
    PoolFree(table);
}

// Both pointers are released whatever the kind says, then nulled so that a second call frees
// nothing. Flags outside the kind bits stay.
void FreeCellContent(TableCell* cell) {
    if (cell->flow) FreeTextFlow(cell->flow);
    if (cell->nested) FreeTable(cell->nested);
    cell->flow = nullptr;
    cell->nested = nullptr;
    cell->flags = static_cast<uint16_t>(cell->flags & ~kCellKindMask);
}

void FreeObjectTable(TableObject* object) {
    if (!object->table) return;
    FreeTable(object->table);
    object->table = nullptr;
}

void RelinkRowCells(Table* table) {
    int first = 0;
    for (int r = 0; r < table->rowCount; ++r) {
        // Cells lie in row order, so each row starts where the counts before it end. A row without
        // cells at the end would start past the array and is held at the last cell: counts 2, 2, 0
        // give starts 0, 2, 3.
        table->rows[r].firstCell = table->cells + std::min(first, std::max(table->cellCount - 1, 0));
        first += table->rows[r].cellCount;
    }
}

// Compares by address, and only with the pointer that the cell's kind selects. Without a match,
// row and column keep their old values.
TableCell* FindCellOfContent(Table* table, const void* content, int* row, int* column) {
    if (!table || !content) return nullptr;
    for (int r = 0; r < table->rowCount; ++r) {
        TableRow& record = table->rows[r];
        for (int c = 0; c < record.cellCount; ++c) {
            TableCell& cell = record.firstCell[c];
            const uint16_t kind = cell.flags & kCellKindMask;
            const void* held = kind == kCellText          ? static_cast<void*>(cell.flow)
                               : kind == kCellNestedTable ? static_cast<void*>(cell.nested)
                                                          : nullptr;
            if (held != content) continue;
            *row = r;
            *column = c;
            return &cell;
        }
    }
    return nullptr;
}

// Each climb replaces row and column with the place in the parent, so they end as the cell of the
// outermost table; a table not owned by a cell leaves them untouched.
Table* OutermostTable(Table* table, int* row, int* column) {
    for (int depth = 0; table && depth < kMaxTableNesting; ++depth) {
        if (table->ownerKind != kTableOwnedByCell) return table;
        auto* parent = static_cast<Table*>(table->owner);
        if (!FindCellOfContent(parent, table, row, column)) return nullptr;
        table = parent;
    }
    return nullptr;
}

// The cells keep the heights their contents need: were they raised to the
// row's height, a row could never shrink again when its tallest text does.
int UpdateRowHeight(Document*, Table* table, int row) {
    for (int depth = 0; table && depth < kMaxTableNesting; ++depth) {
        if (row < 0 || row >= table->rowCount) return 0;
        TableRow& record = table->rows[row];
        const auto height = static_cast<int16_t>(std::min<int32_t>(TableRowHeight(record), kMaxRowHeight));
        // An unchanged height cannot alter the parents, so the climb ends; 1 therefore doesn't
        // mean that something changed.
        if (height == record.height) return 1;
        // Stored before the sum below, which reads the rows' stored heights.
        record.height = height;
        if (table->ownerKind != kTableOwnedByCell) return 1;
        // A nested table's height is its parent cell's, with the cell's margins.
        auto* parent = static_cast<Table*>(table->owner);
        int column = 0;
        TableCell* cell = FindCellOfContent(parent, table, &row, &column);
        if (!cell) return 0;
        int32_t rows = 0;
        for (int r = 0; r < table->rowCount; ++r) rows += table->rows[r].height;
        // Margins of 10 above and below rows of 200 and 300 make the cell 520 high; the next pass
        // measures the parent's row with it.
        cell->height =
            static_cast<int16_t>(std::min<int32_t>(cell->margins[1] + rows + cell->margins[3], kMaxRowHeight));
        table = parent;
    }
    return 0;
}
