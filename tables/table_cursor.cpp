// Interim service: the cell cursor, until the tables are built.
#include "tables/table_cursor.h"

#include <algorithm>

#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "tables/cell_flows.h"
#include "tables/table.h"
#include "views/document_view.h"
#include "views/selection.h"

namespace {

// A damaged owner chain stops here.
constexpr int kMaxNesting = 64;

// With skipEmpty, text means characters in the first paragraph or at least three paragraphs in the
// chain; an empty first paragraph followed by just one more counts as empty.
bool CellHasText(const TableCell& cell, bool skipEmpty) {
    if ((cell.flags & kCellKindMask) != kCellText || !cell.flow) return false;
    if (!skipEmpty) return true;
    const Paragraph* first = cell.flow->firstParagraph;
    return first && (first->length > 0 || (first->next && first->next->next));
}

// A cell that holds a nested table is entered at that table's first cell
// (its last with atEnd); an empty cell gets its flow here.
int EnterCell(DocumentView* view, Table* table, int row, int column, bool atEnd) {
    // Each round goes one nested table deeper, until a cell of another kind is reached.
    for (int depth = 0; depth < kMaxNesting; ++depth) {
        const TableCell& cell = table->rows[row].firstCell[column];
        if ((cell.flags & kCellKindMask) != kCellNestedTable) break;
        table = cell.nested;
        if (!table || table->rowCount <= 0) return 0;
        row = atEnd ? table->rowCount - 1 : 0;
        column = atEnd ? table->rows[row].cellCount - 1 : 0;
        if (column < 0) return 0;
    }
    // The view's cell fields are set below only once the cursor stands in the flow, so a failure
    // up to there returns without setting them.
    TextFlow* flow = GetCellFlow(view->document, view, table, row, column, 1);
    if (!flow || !PlaceCursorInFlow(flow, view, atEnd ? kCursorAtEnd : 0)) return 0;
    view->currentTable = table;
    view->cellRow = view->cellEndRow = row;
    view->cellColumn = view->cellEndColumn = column;
    return 1;
}

}  // namespace

int EnterTableAtRow(DocumentView* view, DocObject* tableObject, int row, int direction) {
    if (!tableObject || tableObject->kind != kObjectTable) return 0;
    Table* table = static_cast<TableObject*>(tableObject)->table;
    if (!table || table->rowCount <= 0) return 0;
    row = std::clamp(row, 0, table->rowCount - 1);
    const int cells = table->rows[row].cellCount;
    if (cells <= 0) return 0;
    // Moving left comes from behind, so the row is entered at its last cell and the text at its
    // end.
    const bool fromEnd = direction == kCellLeft;
    return EnterCell(view, table, row, fromEnd ? cells - 1 : 0, fromEnd);
}

int MoveTableCursor(Document*, DocumentView* view, int direction, int skipEmpty, int, int) {
    TextFlow* flow = view->currentFlow;
    if (!flow || (flow->flags & kFlowKindMask) != kFlowCell) return 0;
    // A cell flow's owner is its table, not the cell, so the cell has to be searched for.
    auto* table = static_cast<Table*>(flow->owner);
    int row = 0, column = 0;
    if (!table || !FindCellOfFlow(table, flow, &row, &column)) return 0;
    const int step = direction == kCellLeft ? -1 : 1;
    for (;;) {
        column += step;
        // Steps over row ends, and over rows without cells, whose new column is out of range
        // again. Moving right from column 2 of a three-cell row gives column 3, which becomes
        // column 0 of the next row.
        while (row >= 0 && row < table->rowCount && (column < 0 || column >= table->rows[row].cellCount)) {
            row += step;
            if (row < 0 || row >= table->rowCount) return 0;
            column = step > 0 ? 0 : table->rows[row].cellCount - 1;
        }
        if (row < 0 || row >= table->rowCount) return 0;
        // Cells that are not of the text kind or have no flow are passed over even when skipEmpty
        // is 0.
        if (CellHasText(table->rows[row].firstCell[column], skipEmpty != 0))
            return EnterCell(view, table, row, column, step < 0);
    }
}

DocObject* TableOwnerObject(Table* table) {
    for (int depth = 0; table && depth < kMaxNesting; ++depth) {
        if (table->ownerKind == kTableOwnedByObject) return static_cast<DocObject*>(table->owner);
        if (table->ownerKind != kTableOwnedByCell) return nullptr;
        // The owner of a nested table is the table around it, so each round climbs one level; a
        // clipboard table ends the climb with NULL.
        table = static_cast<Table*>(table->owner);
    }
    return nullptr;
}
