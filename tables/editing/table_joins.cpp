/*
 * Moves rows between tables when table paragraphs are split or joined. A table keeps its cells in
 * one array in row order, and each row points to its first cell, so every move copies a run of
 * rows and cells and then relinks the pointers. Cell contents are never duplicated: they change
 * owner, and the record they left must stop naming them. The paragraph routines work on top of
 * this, keeping one anchor per row, numbered from 0, and views follow their rows.
 */
#include "tables/editing/table_joins.h"

#include <cstring>

#include "base/memory/pool.h"
#include "document/model/document.h"
#include "document/model/document_hooks.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "tables/model/table.h"

namespace {

// Moved contents name the table they now belong to.
void AdoptCellContents(Table* table, TableCell* first, int32_t count) {
    for (int32_t c = 0; c < count; ++c) {
        TableCell& cell = first[c];
        if (cell.flow) cell.flow->owner = table;
        if (cell.nested) cell.nested->owner = table;
    }
}

// The table object a table paragraph's first anchor names; NULL for none.
TableObject* AnchoredTableObject(Document* document, const Paragraph* paragraph) {
    // A shorter text cannot hold an anchor, so it is not read at all.
    if (paragraph->length < kAnchorCodeLength) return nullptr;
    DocObject* object = ReadObjectAnchor(document, paragraph->text, paragraph->length);
    return object && object->kind == kObjectTable ? static_cast<TableObject*>(object) : nullptr;
}

// Every anchor of the paragraph names the object, rows from 0 on.
void RewriteAnchors(Document* document, Paragraph* paragraph, DocObject* object) {
    char* out = paragraph->text;
    // All anchors have the same length and are overwritten in place, so the text length stays.
    // Three anchors get the rows 0, 1 and 2.
    const int rows = paragraph->length / kAnchorCodeLength;
    for (int r = 0; r < rows; ++r) out = WriteObjectAnchor(document, static_cast<uint16_t>(r), object, out);
}

}  // namespace

void RetargetCellCursors(Document* document, Table* oldTable, Table* newTable, int32_t rowOffset) {
    for (DocumentView* view = document->firstView; view; view = view->nextOfDocument) {
        if (view->currentTable != oldTable) continue;
        view->currentTable = newTable;
        // After an append to a table of 5 rows, a cursor in row 2 of the appended table stands in
        // row 7.
        view->cellRow += rowOffset;
        view->cellEndRow += rowOffset;
    }
}

Table* SplitTableAt(Document* document, Table* table, int row) {
    if (!table || row < 1 || row >= table->rowCount) return nullptr;
    const int32_t count = table->rowCount - row;
    // The distance from the start of the array gives the cells that stay. With 4 rows of 3 cells
    // split at row 1, 3 cells stay and 12 - 3 = 9 move.
    const int32_t firstMoved = static_cast<int32_t>(table->rows[row].firstCell - table->cells);
    const int32_t cells = table->cellCount - firstMoved;
    Table* split = CreateTable(document, count, cells < count ? count : cells);
    if (!split) return nullptr;
    split->width = table->width;
    std::memcpy(split->rows, table->rows + row, sizeof(TableRow) * static_cast<size_t>(count));
    std::memcpy(split->cells, table->cells + firstMoved, sizeof(TableCell) * static_cast<size_t>(cells));
    split->cellCount = cells;
    // The copied rows still point into the old table's cells until they are relinked.
    RelinkRowCells(split);
    AdoptCellContents(split, split->cells, cells);
    // The moved rows' cursors follow them; a cursor above the split stays.
    for (DocumentView* view = document->firstView; view; view = view->nextOfDocument) {
        if (view->currentTable != table || view->cellRow < row) continue;
        view->currentTable = split;
        view->cellRow -= row;
        // A block end above the split has no row in the new table and becomes 0. Split at 3, a
        // cursor in row 4 with its end in row 6 becomes 1 and 3; with its end in row 2 it becomes
        // 1 and 0.
        view->cellEndRow = view->cellEndRow < row ? 0 : view->cellEndRow - row;
    }
    // The moved flows and nested tables now belong to the new table, so the old cells must not
    // name them, even if the array keeps its size.
    std::memset(table->cells + firstMoved, 0, sizeof(TableCell) * static_cast<size_t>(cells));
    // A failed shrink keeps the larger block, which is harmless.
    if (TableRow* rows = ResizeTableRows(table->rows, row)) table->rows = rows;
    if (TableCell* kept = ResizeTableCells(table->cells, firstMoved > 0 ? firstMoved : 1)) table->cells = kept;
    table->rowCount = row;
    table->cellCount = firstMoved;
    // Resizing can move the cell array, which would leave the rows pointing into the old block.
    RelinkRowCells(table);
    // The views left here have their cursor above the split; a block that reached into the moved
    // rows now ends at the last row kept.
    for (DocumentView* view = document->firstView; view; view = view->nextOfDocument)
        if (view->currentTable == table && view->cellEndRow >= row) view->cellEndRow = row - 1;
    return split;
}

int SplitTableParagraph(Document* document, Paragraph* newParagraph) {
    if (newParagraph->length < kAnchorCodeLength) return 0;
    // The new paragraph's anchors still name the old object, and the first one's row number is
    // where the table splits.
    TableObject* old = AnchoredTableObject(document, newParagraph);
    if (!old || !old->table) return 0;
    // Allocated before the split, so that running out of memory here leaves the table whole.
    auto* object = static_cast<TableObject*>(DocumentAlloc(document, sizeof(TableObject)));
    if (!object) return 0;
    Table* table = SplitTableAt(document, old->table, AnchorOrdinal(newParagraph->text));
    if (!table) {
        PoolFree(object);
        return 0;
    }
    *object = *old;
    // The list links, page, handle and selection came along with the copy but belong to the old
    // object.
    object->next = object->previous = nullptr;
    object->page = -1;
    object->handle = 0;
    object->selected = 0;
    object->table = table;
    object->anchorParagraph = newParagraph;
    table->ownerKind = kTableOwnedByObject;
    table->owner = object;
    // Two objects of one name would make the name ambiguous: the new one
    // takes the next free name of its kind.
    object->name[0] = 0;
    if (!AddObject(document, object, kAddObjectRenumber)) {
        // Without a place in the list the rows go back where they came from.
        AppendTableRows(document, old->table, table);
        PoolFree(object);
        return 0;
    }
    // The old paragraph's anchors already run from row 0 and name the old object, so only these
    // change, and only once the new object is in the list.
    RewriteAnchors(document, newParagraph, object);
    return 1;
}

int ReserveTableRows(Table* first, const Table* second) {
    const int32_t rows = first->rowCount + second->rowCount, cells = first->cellCount + second->cellCount;
    // The limits are tested before either array is resized.
    if (rows > kMaxTableRows || cells > kMaxTableCells) return 0;
    TableRow* grownRows = ResizeTableRows(first->rows, rows);
    if (!grownRows) return 0;
    first->rows = grownRows;
    TableCell* grownCells = ResizeTableCells(first->cells, cells);
    RelinkRowCells(first);
    // The row array may have grown by now, but the row and cell counts are untouched, so the table
    // reads as before.
    if (!grownCells) return 0;
    first->cells = grownCells;
    RelinkRowCells(first);
    return 1;
}

int PrepareTableParagraphJoin(Document* document, Paragraph* first, Paragraph* second) {
    TableObject* a = AnchoredTableObject(document, first);
    TableObject* b = AnchoredTableObject(document, second);
    if (!a || !b || a == b || !a->table || !b->table) return 0;
    return ReserveTableRows(a->table, b->table);
}

int32_t AppendTableRows(Document* document, Table* first, Table* second) {
    if (!ReserveTableRows(first, second)) return -1;
    // The old counts are where the second table goes in: 3 rows behind 5 take the places 5 to 7,
    // and 8 is returned.
    const int32_t oldRows = first->rowCount, oldCells = first->cellCount;
    std::memcpy(first->rows + oldRows, second->rows, sizeof(TableRow) * static_cast<size_t>(second->rowCount));
    std::memcpy(first->cells + oldCells, second->cells, sizeof(TableCell) * static_cast<size_t>(second->cellCount));
    AdoptCellContents(first, first->cells + oldCells, second->cellCount);
    first->rowCount = oldRows + second->rowCount;
    first->cellCount = oldCells + second->cellCount;
    RelinkRowCells(first);
    // Only the arrays and the record are freed, not the cell contents, which the first table has
    // taken over.
    PoolFree(second->rows);
    PoolFree(second->cells);
    RetargetCellCursors(document, second, first, oldRows);
    PoolFree(second);
    return first->rowCount;
}

int JoinTableParagraphs(TextFlow* flow, Paragraph* first, Paragraph* second) {
    Document* document = flow->document;
    // Both objects are read from their paragraphs' first anchors, so the second paragraph must
    // still hold its own anchors at this point.
    TableObject* a = AnchoredTableObject(document, first);
    TableObject* b = AnchoredTableObject(document, second);
    if (!a || !b || a == b || !a->table || !b->table) return 0;
    const int32_t rows = AppendTableRows(document, a->table, b->table);
    if (rows < 0) return 0;
    // The record was freed by the append, so the object must not name it when it is destroyed
    // below.
    b->table = nullptr;
    if (!SetParagraphTextLength(first, static_cast<uint16_t>(rows * kAnchorCodeLength))) return 0;
    // The anchors that came from the second paragraph name its object and count from 0 again; now
    // all name the first object with continuous rows.
    RewriteAnchors(document, first, a);
    first->text[first->length] = 0;
    second->text[0] = 0;
    second->flags &= static_cast<uint16_t>(~kParaTable);
    SetParagraphTextLength(second, 0);
    // Views must let go of the second object before it is destroyed.
    for (DocumentView* view = document->firstView; view; view = view->nextOfDocument)
        if (view->currentObject == b) view->currentObject = a;
    DestroyDocumentObject(document, b);
    return 1;
}
