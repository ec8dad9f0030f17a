// Interim service: copying tables with their cells' text, until the tables are built.
#include "tables/table_copy.h"

#include "base/memory/pool.h"
#include "document/model/document.h"
#include "document/model/text_flow.h"
#include "tables/table.h"

Table* CopyTable(Document* source, const Table* table, Document* target, int32_t ownerKind, void* owner, int flags) {
    Table* copy = CreateTable(target, table->rowCount, table->cellCount);
    if (!copy) return nullptr;
    for (int32_t r = 0; r < table->rowCount; ++r) copy->rows[r] = table->rows[r];
    // The row records were copied whole, so their firstCell pointers still lead into the source's
    // cells until this relinks them to the copy's.
    LinkTableRows(copy);
    copy->left = table->left;
    copy->width = table->width;
    copy->ownerKind = ownerKind;
    copy->owner = owner;
    for (int32_t c = 0; c < table->cellCount; ++c) {
        const TableCell& cell = table->cells[c];
        TableCell& into = copy->cells[c];
        into = cell;
        // The copied record still names the source's flow and nested table. Both are cleared
        // before anything can fail, or FreeTable on the copy would free the source's contents.
        into.flow = nullptr;
        into.nested = nullptr;
        const uint16_t kind = cell.flags & kCellKindMask;
        bool copied = true;
        if (kind == kCellText && cell.flow) {
            into.flow = DuplicateTextFlow(target, kFlowCell, copy, source, cell.flow, 0, true);
            copied = into.flow != nullptr;
        } else if (kind == kCellNestedTable && cell.nested) {
            // The copy being built owns the nested copy, so the chain of owners stays within the
            // copies.
            into.nested = CopyTable(source, cell.nested, target, kTableOwnedByCell, copy, flags);
            copied = into.nested != nullptr;
        }
        if (!copied) {
            // This also frees the flows and nested tables already copied for earlier cells.
            FreeTable(copy);
            return nullptr;
        }
    }
    return copy;
}

TableObject* CopyTableObject(Document* target, Document* source, const TableObject* object, int flags) {
    auto* copy = static_cast<TableObject*>(DocumentAlloc(target, sizeof(TableObject)));
    if (!copy) return nullptr;
    *copy = *object;
    // An object without a table is copied as such; only a table that could not be copied is a
    // failure.
    copy->table = object->table ? CopyTable(source, object->table, target, kTableOwnedByObject, copy, flags) : nullptr;
    if (object->table && !copy->table) {
        // CopyTable has already freed its partial table, so only the object record is left to
        // free.
        PoolFree(copy);
        return nullptr;
    }
    // The copy hangs in no chain of the source and gets a handle of its own when anchored.
    copy->page = -1;
    copy->next = copy->previous = nullptr;
    copy->handle = 0;
    copy->selected = 0;
    copy->anchorFlow = nullptr;
    copy->anchorParagraph = nullptr;
    return copy;
}
