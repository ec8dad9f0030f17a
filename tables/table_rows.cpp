#include "tables/table_rows.h"

#include <algorithm>

#include "base/memory/pool.h"
#include "dialogs/message_boxes.h"
#include "document/model/document.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "layout/formatter/layout_records.h"
#include "resources/resource_ids.h"
#include "tables/cell_blocks.h"
#include "tables/cell_flows.h"
#include "tables/table.h"
#include "tables/table_cursor.h"
#include "tables/table_insertion.h"
#include "tables/table_layout.h"
#include "views/document_view.h"

namespace {

constexpr int32_t kUndoTypeInsertRows = 44;

// Whether one more row fits: a table in the text within the row limit, a
// table on a page with a new row's height left below it on the page.
bool RoomForRow(const Document* document, const Table* table, const DocObject* object) {
    if (table->rowCount >= kMaxTableRows) return false;
    if (table->ownerKind != kTableOwnedByObject || (object->flags & kObjectInline)) return true;
    const auto* tableObject = static_cast<const TableObject*>(object);
    const int32_t bottom = document->mainFlow->pageRecords[0].rect[3];
    const int32_t free = bottom - object->y - object->height - tableObject->margins[1] - tableObject->margins[3];
    return free / kNewTableRowHeight >= 1;
}

// The row array and the cell array one row longer, the new row a copy of
// the last one with empty cells; false (the table as it was) out of memory.
bool GrowByLastRow(Table* table) {
    const TableRow& last = table->rows[table->rowCount - 1];
    const int added = last.cellCount;
    auto* rows = static_cast<TableRow*>(PoolRealloc(table->rows, sizeof(TableRow) * (table->rowCount + 1)));
    if (!rows) return false;
    table->rows = rows;
    auto* cells = static_cast<TableCell*>(PoolRealloc(table->cells, sizeof(TableCell) * (table->cellCount + added)));
    if (!cells) return false;
    table->cells = cells;
    LinkTableRows(table);
    const TableRow& model = table->rows[table->rowCount - 1];
    TableRow& row = table->rows[table->rowCount];
    row = model;
    row.height = row.minHeight;
    for (int c = 0; c < added; ++c) {
        const TableCell& from = model.firstCell[c];
        TableCell& cell = table->cells[table->cellCount + c];
        cell = from;
        cell.flow = nullptr;
        cell.nested = nullptr;
        cell.flags = static_cast<uint16_t>(cell.flags & ~kCellKindMask);
        if ((from.flags & kCellKindMask) == kCellText && from.flow && from.flow->firstParagraph)
            cell.paraFormat = static_cast<int16_t>(from.flow->firstParagraph->paraFormat);
        cell.height = row.height;
    }
    ++table->rowCount;
    table->cellCount += added;
    LinkTableRows(table);
    return true;
}

}  // namespace

int AppendTableRow(Document* document, DocumentView* view, Table* table) {
    DocObject* object = TableOwnerObject(table);
    if (!object || table->rowCount < 1) return 0;
    if (!RoomForRow(document, table, object)) {
        ShowErrorBox(view->window, kTextTableNoRoomForRows);
        return 0;
    }
    if (table->cellCount + table->rows[table->rowCount - 1].cellCount > kMaxTableCells) {
        ShowErrorBox(view->window, kTextTableTooLarge);
        return 0;
    }
    if (!SaveTableObjectUndo(view, table, kUndoTypeInsertRows) || !GrowByLastRow(table)) return 0;
    MarkDocumentChanged(document);
    const int row = table->rowCount - 1;
    for (int c = 0; c < table->rows[row].cellCount; ++c) GetCellFlow(document, view, table, row, c, 0);
    // The rows of a table in the text are the anchors of its paragraph.
    if (table->ownerKind == kTableOwnedByObject && object->anchorParagraph)
        FillTableRowAnchors(object->anchorParagraph, object, table->rowCount);
    RelayoutTableObject(document, object);
    return 1;
}
