/*
 * Finds the tables behind objects, visits their cells and climbs from a nested table or cell text
 * to the object holding the outermost table. The visit does not descend into nested tables by
 * itself; the callback receives them and decides.
 */
#include "document/objects/table_cells.h"

#include <algorithm>

#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/table_records.h"

void* TableOfObject(DocObject* object) {
    if (!object || object->kind != kObjectTable) return nullptr;
    return static_cast<TableObject*>(object)->table;
}

// Stays one behind the end of the chain: with paragraphs A, B, C it tests B, and a single
// paragraph gives false.
bool TextEndsWithTable(const TextFlow* flow) {
    const Paragraph* last = nullptr;
    for (const Paragraph* p = flow ? flow->firstParagraph : nullptr; p && p->next; p = p->next) last = p;
    return last && (last->flags & kParaTable);
}

int32_t TableRowCount(const void* table) { return table ? static_cast<const Table*>(table)->rowCount : 0; }

// Cells that are empty or lack their flow or nested table are passed over without a visit. A
// missing table counts as a completed walk and gives 1.
int ForEachTableCell(void* opaque, int32_t firstRow, int32_t lastRow, int32_t firstColumn, int32_t lastColumn,
                     TableCellVisit visit, void* user) {
    auto* table = static_cast<Table*>(opaque);
    if (!table || !table->rows) return 1;
    lastRow = std::min(lastRow, table->rowCount - 1);
    for (int32_t r = std::max(firstRow, 0); r <= lastRow; ++r) {
        const TableRow& row = table->rows[r];
        // Rows may differ in cell count, so the column limit is set anew for each.
        const int32_t last = std::min<int32_t>(lastColumn, row.cellCount - 1);
        for (int32_t c = std::max(firstColumn, 0); row.firstCell && c <= last; ++c) {
            const TableCell& cell = row.firstCell[c];
            const int kind = cell.flags & kCellKindMask;
            int ok = 1;
            if (kind == kCellText && cell.flow) ok = visit(cell.flow, nullptr, user);
            if (kind == kCellNestedTable && cell.nested) ok = visit(nullptr, cell.nested, user);
            if (!ok) return 0;
        }
    }
    return 1;
}

// For a nested table the owner is the enclosing table, not the cell, so each step climbs one
// level.
DocObject* TableOwnerObject(Table* table) {
    for (int depth = 0; table && depth < kMaxTableNesting; ++depth) {
        if (table->ownerKind == kTableOwnedByObject) return static_cast<DocObject*>(table->owner);
        if (table->ownerKind != kTableOwnedByCell) return nullptr;
        table = static_cast<Table*>(table->owner);
    }
    return nullptr;
}

DocObject* CellFlowTableObject(TextFlow* flow) {
    if (!flow || (flow->flags & kFlowKindMask) != kFlowCell) return nullptr;
    return TableOwnerObject(static_cast<Table*>(flow->owner));
}
