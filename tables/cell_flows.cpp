// Interim service: table cells as text flows (lookup, layout end), until the tables are built.
#include "tables/cell_flows.h"

#include <algorithm>

#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/text_position.h"
#include "layout/formatter/formatter_state.h"
#include "layout/layout.h"
#include "tables/table.h"

namespace {

// Deep enough for any table a document can hold; a damaged owner chain stops here.
constexpr int kMaxNesting = 64;

Table* FlowTable(TextFlow* flow) {
    // The owner is a table only in a flow of the cell kind, so the kind is tested before the cast.
    if (!flow || (flow->flags & kFlowKindMask) != kFlowCell) return nullptr;
    return static_cast<Table*>(flow->owner);
}

// Searches depth first, entering a nested table as soon as its cell is met. Row and column count
// within the table that directly holds the cell, and they are left untouched when nothing is
// found.
TableCell* FindCell(Table* table, TextFlow* flow, int* row, int* column, int depth) {
    if (!table || depth > kMaxNesting) return nullptr;
    for (int r = 0; r < table->rowCount; ++r) {
        TableRow& record = table->rows[r];
        for (int c = 0; c < record.cellCount; ++c) {
            TableCell& cell = record.firstCell[c];
            const uint16_t kind = cell.flags & kCellKindMask;
            if (kind == kCellText && cell.flow == flow) {
                *row = r;
                *column = c;
                return &cell;
            }
            if (kind == kCellNestedTable) {
                if (TableCell* inner = FindCell(cell.nested, flow, row, column, depth + 1)) return inner;
            }
        }
    }
    return nullptr;
}

}  // namespace

DocObject* CellFlowTableObject(TextFlow* flow) {
    Table* table = FlowTable(flow);
    // The owner pointer is a document object only for this kind of owner; a table owned otherwise
    // gives NULL.
    return table && table->ownerKind == kTableOwnedByObject ? static_cast<DocObject*>(table->owner) : nullptr;
}

// Cell flows are made with their tables (reading a file); none is made later yet.
TextFlow* GetCellFlow(Document*, DocumentView*, DocObject* tableObject, int row, int column, int) {
    if (!tableObject || tableObject->kind != kObjectTable) return nullptr;
    Table* table = static_cast<TableObject*>(tableObject)->table;
    // The column is checked against its own row, since rows may differ in their number of cells.
    if (!table || row < 0 || row >= table->rowCount || column < 0 || column >= table->rows[row].cellCount)
        return nullptr;
    TableCell& cell = table->rows[row].firstCell[column];
    return (cell.flags & kCellKindMask) == kCellText ? cell.flow : nullptr;
}

TableCell* FindCellOfFlow(Table* table, TextFlow* flow, int* row, int* column) {
    return FindCell(table, flow, row, column, 0);
}

// A cell passed in is accepted only if the search finds that same cell for the flow; NULL takes
// whatever the search finds.
int FinishCellFlowLayout(TextFlow* flow, DocumentView*, TableCell* cell) {
    Table* table = FlowTable(flow);
    int row = 0, column = 0;
    TableCell* found = FindCellOfFlow(table, flow, &row, &column);
    if (!cell) cell = found;
    // This also stops flows that are no cells: their table is NULL, so nothing was found, and the
    // table is not touched below.
    if (!cell || cell != found) return 0;
    const PageRecord& block = flow->pageRecords[0];
    // Kept from before the update, to tell afterwards whether the row really changed.
    const int16_t rowHeight = table->rows[row].height;
    // The sum is limited in 32 bits before it is narrowed to the 16-bit height.
    cell->height = static_cast<int16_t>(std::min<int32_t>(FormatterY() + block.insets[3], kNoBound));
    UpdateRowHeight(flow->document, table, row);
    // A cell that is not decisive for its row ends here, which spares the surrounding text a new
    // layout.
    if (table->rows[row].height == rowHeight) return 1;
    // The table's paragraph is laid out again with the new row height.
    DocObject* object = CellFlowTableObject(flow);
    if (object && object->anchorFlow && object->anchorParagraph) {
        // Layout restarts at the beginning of the paragraph that anchors the table, in the flow
        // around it.
        TextPosition at{};
        at.paragraph = object->anchorParagraph;
        at.ordinal = at.paragraph->ordinal;
        InvalidateFlowLayout(object->anchorFlow, &at, 0);
    }
    return 1;
}
