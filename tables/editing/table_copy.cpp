// Deep copies of tables: every cell with its text flow or nested table.
#include "tables/editing/table_copy.h"

#include <algorithm>

#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "base/resources/message_reports.h"
#include "document/formats/borders.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "document/model/text_flow.h"
#include "editing/text/flow_copies.h"
#include "resources/resource_ids.h"
#include "tables/model/table.h"

namespace {

// A cell's borders index names a record of its own document's pool: in
// another document the record is interned anew, its colours mapped to that
// document's palette. 0 when the target's pool cannot grow.
bool CopyCellBorders(Document* source, const TableCell& cell, Document* target, TableCell* into) {
    if (source == target) return true;
    CellBorders record{};
    if (cell.borders >= 0 && cell.borders < source->cellBorders.count)
        record = source->cellBorders.records[cell.borders];
    else
        InitCellBorders(&record);
    record.free = 0;
    MapShadingColors(source, target, &record.shading);
    MapFourBorderColors(source, target, record.sides);
    const int index = InternCellBorders(target, &record);
    if (index < 0) return false;
    into->borders = static_cast<int16_t>(index);
    return true;
}

// The cell's borders and content copied into into (a copy of the cell), owned by the table owner.
bool CopyCellContent(Document* source, const TableCell& cell, Document* target, Table* owner, TableCell* into,
                     int flags) {
    into->flow = nullptr;
    into->nested = nullptr;
    if (!CopyCellBorders(source, cell, target, into)) return false;
    const uint16_t kind = cell.flags & kCellKindMask;
    if (kind == kCellText && cell.flow) {
        into->flow = DuplicateTextFlow(target, kFlowCell, owner, source, cell.flow, 0, true);
        return into->flow != nullptr;
    }
    if (kind == kCellNestedTable && cell.nested) {
        into->nested = CopyTable(source, cell.nested, target, kTableOwnedByCell, owner, flags);
        if (!into->nested) return false;
        into->nested->left = cell.x;
        return true;
    }
    return true;
}

}  // namespace

Table* CopyTable(Document* source, const Table* table, Document* target, int32_t ownerKind, void* owner, int flags) {
    Table* copy = CreateTable(target, table->rowCount, table->cellCount);
    if (!copy) return nullptr;
    for (int32_t r = 0; r < table->rowCount; ++r) copy->rows[r] = table->rows[r];
    RelinkRowCells(copy);
    copy->left = table->left;
    copy->width = table->width;
    copy->ownerKind = ownerKind;
    copy->owner = owner;
    for (int32_t c = 0; c < table->cellCount; ++c) {
        // Copying a large table can use up the reserve kept for saving: stop
        // while there is still memory to report it.
        if (IsEmergencyReserveUsed()) {
            ReportError(nullptr, kTextNotEnoughMemory);
            FreeTable(copy);
            return nullptr;
        }
        copy->cells[c] = table->cells[c];
        if (!CopyCellContent(source, table->cells[c], target, copy, &copy->cells[c], flags)) {
            FreeTable(copy);
            return nullptr;
        }
    }
    return copy;
}

Table* ShallowCellBlock(Document* target, const Table* table, const CellBlock& block, int32_t ownerKind, void* owner) {
    int32_t rows = 0, cells = 0;
    for (int32_t r = block.firstRow; r <= block.lastRow && r < table->rowCount; ++r) {
        const int32_t n = CellsOfBlockInRow(table, block, r);
        rows += n > 0;
        cells += n;
    }
    Table* copy = rows > 0 ? CreateTable(target, rows, cells) : nullptr;
    if (!copy) return nullptr;
    copy->ownerKind = ownerKind;
    copy->owner = owner;
    int32_t row = 0, at = 0;
    for (int32_t r = block.firstRow; r <= block.lastRow && r < table->rowCount; ++r) {
        const int32_t n = CellsOfBlockInRow(table, block, r);
        if (n == 0) continue;
        const TableRow& from = table->rows[r];
        copy->rows[row] = from;
        copy->rows[row].cellCount = static_cast<int16_t>(n);
        // The block's columns start at the row's left edge.
        const int16_t left = from.firstCell[block.firstColumn].x;
        for (int32_t c = 0; c < n; ++c, ++at) {
            const TableCell& cell = from.firstCell[block.firstColumn + c];
            copy->cells[at] = cell;
            copy->cells[at].x = static_cast<int16_t>(cell.x - left);
            copy->width = std::max<int32_t>(copy->width, copy->cells[at].x + cell.width);
        }
        ++row;
    }
    RelinkRowCells(copy);
    return copy;
}

Table* CopyCellBlock(Document* source, const Table* table, const CellBlock& block, Document* target, int32_t ownerKind,
                     void* owner) {
    Table* copy = ShallowCellBlock(target, table, block, ownerKind, owner);
    if (!copy) return nullptr;
    for (int32_t at = 0; at < copy->cellCount; ++at) {
        const TableCell cell = copy->cells[at];
        if (!CopyCellContent(source, cell, target, copy, &copy->cells[at], 1)) {
            // The cells not reached still name the source's contents.
            copy->cellCount = at;
            FreeTable(copy);
            return nullptr;
        }
    }
    return copy;
}

int32_t CellsOfBlockInRow(const Table* table, const CellBlock& block, int32_t row) {
    if (row < 0 || row >= table->rowCount || block.firstColumn < 0) return 0;
    const int32_t last = std::min<int32_t>(block.lastColumn, table->rows[row].cellCount - 1);
    return std::max<int32_t>(0, last - block.firstColumn + 1);
}

TableObject* CopyTableObject(Document* target, Document* source, const TableObject* object, int flags) {
    auto* copy = static_cast<TableObject*>(DocumentAlloc(target, sizeof(TableObject)));
    if (!copy) return nullptr;
    *copy = *object;
    copy->table = object->table ? CopyTable(source, object->table, target, kTableOwnedByObject, copy, flags) : nullptr;
    if (object->table && !copy->table) {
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
    copy->anchorLine = 0;
    return copy;
}
