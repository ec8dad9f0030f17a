/*
 * Copies, cuts, deletes and pastes blocks of table cells, keeping the table's two arrays, its rows
 * and its flat run of cells, in step. A cut or delete saves undo, moves the block into a table of
 * its own, closes the gap and lays the table out again; a table selected whole goes through the
 * object clipboard or the text's deletion instead. A paste copies the clipboard's block, opens
 * room for it in the arrays and hands the copied contents over. Cells own their flows and nested
 * tables through plain pointers, so each move must leave exactly one owner before a table is
 * freed.
 */
#include "tables/interface/cell_blocks.h"

#include <algorithm>
#include <cstring>

#include "base/numbers/muldiv.h"
#include "dialogs/message_boxes.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "editing/clipboard/clipboard.h"
#include "editing/clipboard/clipboard_objects.h"
#include "editing/text/paragraph_chains.h"
#include "editing/text/paragraph_edits.h"
#include "editing/undo/object_snapshots.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_records.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/object_layout.h"
#include "objects/interface/selection/object_selection.h"
#include "resources/resource_ids.h"
#include "tables/editing/table_copy.h"
#include "tables/interface/cell_block_selection.h"
#include "tables/interface/table_cursor.h"
#include "tables/interface/table_dialog_hooks.h"
#include "tables/layout/table_layout.h"
#include "tables/model/table.h"
#include "tables/model/table_paragraph.h"
#include "views/cursor/selection.h"
#include "views/cursor/selection_visibility.h"

namespace {

constexpr int32_t kUndoTypeCutCells = 34, kUndoTypePasteCells = 36, kUndoTypeDeleteCells = 38;
constexpr int32_t kUndoTypeCutObjects = 31, kUndoTypeDeleteObjects = 32;
// The mode is also handed on as it is to CopyCutOrDeleteObjects, so the values have to agree with
// the ones it takes.
constexpr int kModeCopy = 0, kModeCut = 1, kModeDelete = 2;
constexpr uint32_t kInvalidateWholeFlow = 0x4001;
// A paste at the end of each row.
constexpr int kEndOfRow = 32767;

// The block reaches from the first cell to the last row and every row's last cell.
bool CoversTable(const Table* table, const CellBlock& block) {
    // Rows may differ in length, so the block's last column is checked against each row: with rows
    // of 2 and 4 cells it must reach column 3.
    if (block.firstRow != 0 || block.firstColumn != 0 || block.lastRow < table->rowCount - 1) return false;
    for (int32_t r = 0; r < table->rowCount; ++r)
        if (block.lastColumn < table->rows[r].cellCount - 1) return false;
    return true;
}

// The whole of a table on a page is its object: the object clipboard works on it.
bool WholeTableSelected(DocumentView* view, Table* table, DocObject* object, const CellBlock& block, int mode) {
    // A table inline in the text is refused here even when fully selected; CopyOrCutCellBlock then
    // sends its cut or delete to RemoveTableParagraph.
    if (table->ownerKind != kTableOwnedByObject || !object || (object->flags & kObjectInline)) return false;
    if (!CoversTable(table, block)) return false;
    view->selectionKind = kSelectionCaret;
    SelectViewObject(view, object, 0);
    CopyCutOrDeleteObjects(view->document, view, mode,
                           mode == kModeDelete ? kUndoTypeDeleteObjects : kUndoTypeCutObjects);
    return true;
}

// A flow or nested table points back at the table that holds it, so this must follow each move of
// a cell to another table. The kind bits decide which pointer counts.
void SetContentOwner(TableCell* cell, Table* owner) {
    if ((cell->flags & kCellKindMask) == kCellText && cell->flow) cell->flow->owner = owner;
    if ((cell->flags & kCellKindMask) == kCellNestedTable && cell->nested) cell->nested->owner = owner;
}

// The block's cells leave the table: the rest of each row closes up, and rows
// left without cells go.
void RemoveBlockCells(Table* table, int firstRow, int firstColumn, int endRow, int endColumn) {
    // One pass compacts both arrays in place. The write positions never pass the read positions,
    // so no cell is overwritten before it has been read.
    int32_t write = 0, rowWrite = 0;
    for (int32_t r = 0; r < table->rowCount; ++r) {
        const TableRow row = table->rows[r];
        const TableCell* first = row.firstCell;
        int32_t from = 0, removed = 0;
        // The end is exclusive and is cut to the row's length: removing columns 1 up to 4 from a
        // row of 3 cells takes 2, and a row of one cell loses nothing.
        if (r >= firstRow && r < endRow && row.cellCount > firstColumn) {
            from = firstColumn;
            removed = std::min<int32_t>(endColumn, row.cellCount) - firstColumn;
        }
        for (int32_t c = 0; c < row.cellCount; ++c)
            if (c < from || c >= from + removed) table->cells[write++] = first[c];
        // Only a row emptied by this removal is dropped; one that had no cells before is kept.
        if (removed > 0 && removed == row.cellCount) continue;
        table->rows[rowWrite] = row;
        table->rows[rowWrite].cellCount = static_cast<int16_t>(row.cellCount - removed);
        ++rowWrite;
    }
    table->rowCount = rowWrite;
    table->cellCount = write;
    // Shrinking keeps at least one entry each; a failed shrink keeps the larger arrays.
    if (TableRow* rows = ResizeTableRows(table->rows, std::max<int32_t>(rowWrite, 1))) table->rows = rows;
    if (TableCell* cells = ResizeTableCells(table->cells, std::max<int32_t>(write, 1))) table->cells = cells;
    // The rows' firstCell pointers still show the old positions, and the array itself may have
    // moved, so they are set again from the cell counts.
    RelinkRowCells(table);
}

// The new table takes over the contents without copying them. It is built before anything is
// removed, so a failure leaves the source table as it was, and its contents are given their new
// owner before the old cells close up.
Table* MoveBlockOut(Document* document, Table* table, int firstRow, int firstColumn, int endRow, int endColumn) {
    const CellBlock cells = {firstRow, firstColumn, endRow - 1, endColumn - 1};
    Table* block = ShallowCellBlock(document, table, cells, kTableOwnedByClipboard, document);
    if (!block) return nullptr;
    for (int32_t c = 0; c < block->cellCount; ++c) SetContentOwner(&block->cells[c], block);
    RemoveBlockCells(table, firstRow, firstColumn, endRow, endColumn);
    MarkDocumentChanged(document);
    return block;
}

// The table paragraph anchors the object's rows again and the object is laid out.
void AfterTableChanged(Document* document, DocObject* object) {
    const auto* tableObject = static_cast<TableObject*>(object);
    if (object->anchorParagraph && tableObject->table)
        FillTableRowAnchors(object->anchorParagraph, object, tableObject->table->rowCount);
    RelayoutTableOwner(document, tableObject->table, 0);
}

// A table in the text whose every cell goes leaves with its paragraph, as a
// cut or deleted piece of text (a text step, which brings the paragraph
// back): the cursor stands where the table stood.
int RemoveTableParagraph(Document* document, DocumentView* view, DocObject* object, int mode) {
    TextFlow* flow = object->anchorFlow;
    Paragraph* paragraph = object->anchorParagraph;
    // The selection made below ends at the start of the next paragraph, so without one the table
    // cannot be taken out this way.
    if (!flow || !paragraph || !paragraph->next) return 0;
    if (mode == kModeCut) {
        // The clipboard gets a copy, not the cells themselves, because the originals leave with
        // the paragraph through the text's deletion. The oversized row end is cut to the table by
        // ExtractCellBlock.
        Table* block =
            ExtractCellBlock(document, static_cast<TableObject*>(object)->table, 0, 0, kMaxTableRows, kEndOfRow, 0);
        if (!block) return 0;
        ClearInternalClipboard();
        InternalClipboard* held = TheInternalClipboard();
        held->kind = kClipboardCells;
        held->data = block;
        held->source = document;
    }
    // The view lets go of the table before it is attached to the flow that anchors it, as the
    // selection that follows is one of text.
    view->selectionKind = kSelectionCaret;
    view->currentTable = nullptr;
    view->currentObject = nullptr;
    if (!AttachViewToFlow(flow, view)) return 0;
    TextPosition start{}, end{};
    start.paragraph = paragraph;
    start.ordinal = paragraph->ordinal;
    end.paragraph = paragraph->next;
    end.ordinal = paragraph->next->ordinal;
    if (!SetSelection(flow, view, &start, &end)) return 0;
    UndoCheckpoint(0);
    if (!BeginTextUndo(flow, view, mode == kModeCut ? kUndoTypeCut : kUndoTypeDeleteSelection)) return 0;
    if (!DeleteSelection(view)) return 0;
    InvalidateFlowLayout(flow, nullptr, kInvalidatePosition);
    return 1;
}

// What is left of a table after cut or delete: a nested table of one cell
// gives it back to its parent cell, an empty nested table empties it; the
// cursor goes to the first cell left.
void AfterCellsRemoved(Document* document, DocumentView* view, Table* table, DocObject* object) {
    // Only a nested table can collapse. The local table then becomes the parent, or null when no
    // parent cell was found, because the nested one has been freed and must not be used below.
    if (table->ownerKind == kTableOwnedByCell) {
        if (table->rowCount == 0) {
            table = CollapseNestedTable(document, view, table, 0);
        } else if (table->cellCount == 1) {
            table = CollapseNestedTable(document, view, table, 1);
        } else {
            DistributeRowWidths(table, 0, table->rowCount - 1);
        }
    }
    // This comes after any collapse, so the layout sees the table in its final shape.
    AfterTableChanged(document, object);
    view->selectionKind = kSelectionCaret;
    if (table && table->rowCount > 0) EnterCell(view, table, 0, 0, kCellRight);
    SetSelectionVisible(view, 1);
}

// The paste's fit on the page of the table's object: in width when the
// widened object still ends left of the page's text area, in height when it
// lies in the text or the lengthened one still ends above its bottom.
void PasteFits(const Document* document, const DocObject* object, const Table* block, int* columnsFit, int* rowsFit) {
    const TextFlow* main = document->mainFlow;
    const int page = std::clamp<int>(object->page, 0, std::max<int>(main->pageCount - 1, 0));
    const PageRecord& record = main->pageRecords[page];
    const auto* tableObject = static_cast<const TableObject*>(object);
    int32_t height = 0;
    // The block's height is the sum of its rows' heights as they were in the source; the paste has
    // not been laid out yet.
    for (int32_t r = 0; r < block->rowCount; ++r) height += block->rows[r].height;
    *columnsFit = object->x + object->width - tableObject->margins[2] + block->width < record.rect[2];
    *rowsFit = (object->flags & kObjectInline) ||
               object->y + object->height - tableObject->margins[3] + height < record.rect[3];
}

// Rows and cells the table has after the paste, counted without wrap.
bool PasteWithinLimits(const Table* table, const Table* block, int row, int mode) {
    // Whole rows add to the count, while columns lengthen the table only where the block hangs
    // over its end: with 10 rows, a block of 5 at row 8 gives 13 as columns and 15 as rows.
    const int64_t rows = mode == kPasteRowsBefore || mode == kPasteRowsAfter
                             ? int64_t{table->rowCount} + block->rowCount
                             : std::max<int64_t>(table->rowCount, int64_t{row} + block->rowCount);
    return rows <= kMaxTableRows && int64_t{table->cellCount} + block->cellCount <= kMaxTableCells;
}

}  // namespace

// Undo works on the object that owns the table, so one snapshot covers the whole table. Returns 0
// when there is no such object, and callers then leave the cells alone.
int SaveTableObjectUndo(DocumentView* view, Table* table, int32_t type) {
    DocObject* object = TableOwnerObject(table);
    return object ? SaveObjectUndo(view, object, type) : 0;
}

// A chain is made of two linked paragraphs, the first carrying the format and the second closing
// it. If the second cannot be allocated, the first is freed and null returned, so the caller never
// gets half a chain.
Paragraph* EmptyParagraphChain(Document* document, uint16_t paraFormat) {
    Paragraph* first = AllocParagraph(document, 0, 1);
    Paragraph* closing = first ? AllocParagraph(document, 0, 1) : nullptr;
    if (!closing) {
        if (first) FreeParagraph(document, first, 0);
        return nullptr;
    }
    first->paraFormat = paraFormat;
    first->next = closing;
    closing->previous = first;
    closing->ordinal = 1;
    return first;
}

Table* ExtractCellBlock(Document* document, Table* table, int firstRow, int firstColumn, int endRow, int endColumn,
                        int remove) {
    // The ends are exclusive. Only the row end is cut to the table here; an empty or negative
    // range gives null.
    endRow = std::min<int>(endRow, table->rowCount);
    if (firstRow < 0 || firstColumn < 0 || firstRow >= endRow || firstColumn >= endColumn) return nullptr;
    // With remove set the result holds the original contents, otherwise a full copy. Either way
    // the caller owns the returned table and must free it or give it to the clipboard.
    if (remove) return MoveBlockOut(document, table, firstRow, firstColumn, endRow, endColumn);
    const CellBlock block = {firstRow, firstColumn, endRow - 1, endColumn - 1};
    return CopyCellBlock(document, table, block, document, kTableOwnedByClipboard, document);
}

// Replaces a nested table by the content of its first cell, or by nothing, in the parent cell that
// held it. Returns the parent, or null with nothing changed when that cell is not found. On
// success the nested table is freed, so callers must go on with the returned pointer.
Table* CollapseNestedTable(Document* document, DocumentView* view, Table* nested, int keepContent) {
    auto* parent = static_cast<Table*>(nested->owner);
    int row = 0, column = 0;
    TableCell* cell = parent ? FindCellOfContent(parent, nested, &row, &column) : nullptr;
    if (!cell) return nullptr;
    // The parent cell is detached first, so it no longer refers to the table about to be freed.
    cell->nested = nullptr;
    cell->flow = nullptr;
    cell->flags = static_cast<uint16_t>(cell->flags & ~kCellKindMask);
    // The first cell's content changes hands: its pointer is cleared and its kind bits dropped so
    // that FreeTable no longer finds it there, and its back pointer is set to the parent.
    if (keepContent && nested->cellCount > 0) {
        TableCell& first = nested->cells[0];
        const uint16_t kind = first.flags & kCellKindMask;
        if (kind == kCellText && first.flow) {
            cell->flow = first.flow;
            first.flow = nullptr;
        } else if (kind == kCellNestedTable && first.nested) {
            cell->nested = first.nested;
            first.nested = nullptr;
        }
        first.flags = static_cast<uint16_t>(first.flags & ~kCellKindMask);
        cell->flags = static_cast<uint16_t>(cell->flags | kind);
        SetContentOwner(cell, parent);
    }
    // The cursor's flow may be one of those freed with the nested table, so the view drops it
    // first; EnterCell places the cursor anew.
    view->currentFlow = nullptr;
    FreeTable(nested);
    if (view->currentTable == nested) view->currentTable = parent;
    EnterCell(view, parent, row, column, kCellRight);
    if (cell->flow) InvalidateFlowLayout(cell->flow, nullptr, kInvalidateWholeFlow);
    UpdateRowHeight(document, parent, row);
    return parent;
}

// Scales each row's cells to the table's width in proportion. Rows that already fit, or that hold
// a cell with kCellFitsText, are left alone. Returns 1 if any row changed.
int DistributeRowWidths(Table* table, int firstRow, int lastRow) {
    int changed = 0;
    for (int32_t r = std::max(firstRow, 0); r <= lastRow && r < table->rowCount; ++r) {
        TableRow& row = table->rows[r];
        int32_t total = 0;
        bool fitsText = false;
        for (int c = 0; c < row.cellCount; ++c) {
            total += row.firstCell[c].width;
            fitsText = fitsText || (row.firstCell[c].flags & kCellFitsText);
        }
        // A row of cells without width has no proportions to keep.
        if (total <= 0 || total == table->width || fitsText) continue;
        // Positions are rebuilt from the left edge: three cells of 100 in a table 400 wide become
        // 133, 133 and 134, the last taking the rest.
        int32_t x = table->left;
        for (int c = 0; c < row.cellCount; ++c) {
            TableCell& cell = row.firstCell[c];
            // The last cell takes what rounding left, so that the row fills the width exactly.
            const int32_t width =
                c == row.cellCount - 1 ? table->left + table->width - x : MulDivRound(cell.width, table->width, total);
            cell.width = static_cast<int16_t>(width);
            cell.x = static_cast<int16_t>(x);
            x += cell.width;
        }
        changed = 1;
    }
    return changed;
}

// Takes the block by one of three ways: as a whole object, as a paragraph of text, or cell by
// cell. It needs a block selected in the current table and does nothing in form mode. Returns 1
// when the chosen way succeeded.
int CopyOrCutCellBlock(Document* document, DocumentView* view, int mode) {
    auto* table = static_cast<Table*>(view->currentTable);
    if (!table || view->selectionKind != kSelectionCells || (document->options & kDocFormMode)) return 0;
    CellBlock block;
    GetSelectedCellRange(view, &block);
    DocObject* object = TableOwnerObject(table);
    if (!object) return 0;
    if (WholeTableSelected(view, table, object, block, mode)) {
        AnnounceClipboardFormats(0, ClipboardRtfFormat());
        return 1;
    }
    // A free-standing table selected whole was handled above, so this is one inline in the text.
    // Copying it needs no removal and goes on below.
    if (mode != kModeCopy && table->ownerKind == kTableOwnedByObject && CoversTable(table, block)) {
        const int removed = RemoveTableParagraph(document, view, object, mode);
        AnnounceClipboardFormats(0, ClipboardRtfFormat());
        return removed;
    }
    // The undo snapshot has to be taken before any cell moves; if it fails, the table is left
    // untouched.
    if (mode != kModeCopy) {
        UndoCheckpoint(0);
        if (!SaveTableObjectUndo(view, table, mode == kModeCut ? kUndoTypeCutCells : kUndoTypeDeleteCells)) return 0;
        SetSelectionVisible(view, 0);
    }
    Table* cells = ExtractCellBlock(document, table, block.firstRow, block.firstColumn, block.lastRow + 1,
                                    block.lastColumn + 1, mode != kModeCopy);
    if (!cells) return 0;
    // Deleted cells are now in a table of their own and are freed with it. The view's flow is
    // dropped first, since it may be in one of them.
    if (mode == kModeDelete) {
        view->currentFlow = nullptr;
        FreeTable(cells);
    } else {
        // The old clipboard is cleared only once the new block exists, so a failed copy or cut
        // keeps what was held.
        ClearInternalClipboard();
        InternalClipboard* held = TheInternalClipboard();
        held->kind = kClipboardCells;
        held->data = cells;
        held->source = document;
    }
    if (mode != kModeCopy) {
        // The cut cells now belong to the clipboard, so the cursor must not stay in their text.
        if (mode == kModeCut) view->currentFlow = nullptr;
        AfterCellsRemoved(document, view, table, object);
        MarkDocumentChanged(document);
    }
    AnnounceClipboardFormats(0, ClipboardRtfFormat());
    return 1;
}

int DeleteCellsCommand(DocumentView* view, int) {
    UndoCheckpoint(0);
    return CopyOrCutCellBlock(view->document, view, kModeDelete);
}

// Adds the block to the table as new rows, or as cells pushed into existing rows, and returns 0
// with the contents unchanged on a wrong mode, too large a result or lack of memory. The block
// itself is only read. Undo, layout and the cursor are left to the caller.
int InsertCellBlock(Document* target, Document* source, const Table* block, Table* table, int row, int column,
                    int mode) {
    const bool rowModes = mode == kPasteRowsBefore || mode == kPasteRowsAfter;
    if (!rowModes && mode != kPasteColumnsBefore && mode != kPasteColumnsAfter) return 0;
    // The two "after" modes become plain positions past the end; kEndOfRow is later cut to each
    // row's length, so cells go at the end of rows of any length.
    if (mode == kPasteRowsAfter) row = table->rowCount;
    if (mode == kPasteColumnsAfter) column = kEndOfRow;
    row = std::clamp(row, 0, static_cast<int>(table->rowCount));
    column = std::max(column, 0);
    if (!PasteWithinLimits(table, block, row, mode)) return 0;
    const int32_t oldRows = table->rowCount, oldCells = table->cellCount;
    const int32_t newRows = rowModes ? oldRows + block->rowCount : std::max(oldRows, row + block->rowCount);
    const int32_t newCells = oldCells + block->cellCount;
    // The contents are copied first, so that running out of memory changes nothing.
    Table* copy = CopyTable(source, block, target, kTableOwnedByClipboard, target, 1);
    if (!copy) return 0;
    // Either array may move when it grows. The row array is stored at once, because the old
    // pointer is no longer valid even if growing the cells then fails.
    TableRow* rows = ResizeTableRows(table->rows, newRows);
    if (rows) table->rows = rows;
    TableCell* cells = rows ? ResizeTableCells(table->cells, newCells) : nullptr;
    // The counts have not been raised yet, so the table still describes its old rows and cells;
    // only the links from rows to cells need renewing.
    if (!cells) {
        RelinkRowCells(table);
        FreeTable(copy);
        return 0;
    }
    table->cells = cells;
    // Each new row's old row (-1: none) and block row (-1: none), from the
    // old rows' cell starts counted before the arrays moved.
    int32_t oldStart[kMaxTableRows + 1];
    // Rows of 2 and 3 cells give starts 0, 2 and 5. These offsets stand in for the firstCell
    // pointers, which are stale once the cell array has moved.
    oldStart[0] = 0;
    for (int32_t r = 0; r < oldRows; ++r) oldStart[r + 1] = oldStart[r] + rows[r].cellCount;
    // Rows are filled from last to first, because entries only move towards the end; going
    // forwards would overwrite rows and cells still to be read.
    int32_t write = newCells;
    for (int32_t t = newRows - 1; t >= 0; --t) {
        int32_t old = t, from = -1;
        // With 3 rows and a block of 2 put at row 1, new rows 4 and 3 come from old rows 2 and 1,
        // rows 2 and 1 from the block's rows 1 and 0, and row 0 stays.
        if (rowModes) {
            if (t >= row + block->rowCount)
                old = t - block->rowCount;
            else if (t >= row)
                old = -1, from = t - row;
        } else {
            // In column modes a row can have both sources; rows past the old end have only the
            // block's.
            if (t >= oldRows) old = -1;
            if (t >= row && t < row + block->rowCount) from = t - row;
        }
        TableRow entry = old >= 0 ? rows[old] : TableRow{};
        const int32_t oldCount = old >= 0 ? entry.cellCount : 0;
        const int32_t start = old >= 0 ? oldStart[old] : 0;
        const int32_t added = from >= 0 ? copy->rows[from].cellCount : 0;
        // A row shorter than the paste column gets the new cells at its own end, so no gaps arise.
        const int32_t at = std::min(column, oldCount);
        // Two rows of 3 cells, with a block of one row and 2 cells put at row 0, column 1: write
        // starts at 8, drops to 5 for row 1 and to 0 for row 0, whose new cells land at 1 and 2.
        write -= oldCount + added;
        // The tail goes first: its new place begins at or after the end of the head's old cells,
        // so the head is still whole when its turn comes.
        std::memmove(cells + write + at + added, cells + start + at, sizeof(TableCell) * (oldCount - at));
        std::memmove(cells + write, cells + start, sizeof(TableCell) * at);
        if (from >= 0) {
            const TableRow& blockRow = copy->rows[from];
            // A wholly new row takes its settings from the block's row; an existing one keeps its
            // own and only has its minimum height raised if the block's is larger.
            if (old < 0) {
                entry = blockRow;
                entry.minHeight = 0;
            }
            for (int32_t c = 0; c < added; ++c) {
                cells[write + at + c] = blockRow.firstCell[c];
                SetContentOwner(&cells[write + at + c], table);
            }
            entry.minHeight = std::max(entry.minHeight, blockRow.minHeight);
        }
        entry.cellCount = static_cast<int16_t>(oldCount + added);
        rows[t] = entry;
    }
    table->rowCount = newRows;
    table->cellCount = newCells;
    RelinkRowCells(table);
    // The copy's contents now belong to the table; only its shell goes.
    for (int32_t c = 0; c < copy->cellCount; ++c) {
        // Without this, freeing the copy would also free the flows and nested tables the target's
        // cells now point to.
        copy->cells[c].flow = nullptr;
        copy->cells[c].nested = nullptr;
    }
    FreeTable(copy);
    MarkDocumentChanged(target);
    return 1;
}

// Pastes held cells, or the table of a held table object, at the cursor's cell. Everything that
// can refuse the paste comes before the table is touched, and undo is committed only after it
// succeeds. Returns 1 when the cells went in.
int PasteCellBlock(Document* document, DocumentView* view) {
    const InternalClipboard* held = TheInternalClipboard();
    const Table* block = nullptr;
    if (held->kind == kClipboardCells) {
        block = static_cast<const Table*>(held->data);
    } else if (held->kind == kClipboardObject && held->data) {
        const auto* object = static_cast<const DocObject*>(held->data);
        if (object->kind == kObjectTable) block = static_cast<const TableObject*>(object)->table;
    }
    auto* table = static_cast<Table*>(view->currentTable);
    DocObject* object = table ? TableOwnerObject(table) : nullptr;
    if (!block || block->rowCount < 1 || !object) return 0;
    int columnsFit = 0, rowsFit = 0;
    PasteFits(document, object, block, &columnsFit, &rowsFit);
    // One fitting direction is enough to go on; both results are passed to ChoosePasteMode.
    if (!columnsFit && !rowsFit) {
        ShowErrorBox(view->window, kTextCellsDoNotFit);
        return 0;
    }
    // Matching first rows suggest whole rows: 3 cells against 3 propose rows before, 2 against 3
    // propose columns before. ChoosePasteMode has the last word.
    const int32_t proposed =
        block->rows[0].cellCount == table->rows[0].cellCount ? kPasteRowsBefore : kPasteColumnsBefore;
    const int32_t mode = ChoosePasteMode(view, proposed, columnsFit, rowsFit);
    if (mode == kPasteNone) return 0;
    const int row = view->cellRow, column = view->cellColumn;
    if (!PasteWithinLimits(table, block, row, mode)) {
        ShowErrorBox(view->window, kTextTableTooLarge);
        return 0;
    }
    // The snapshot is kept only when the paste went in.
    UndoRecord* undo = SnapshotObject(view, object);
    if (!undo) return 0;
    SetSelectionVisible(view, 0);
    view->selectionKind = kSelectionCaret;
    if (!InsertCellBlock(document, held->source, block, table, row, column, mode)) {
        FreeUndoRecord(kUndoTypePasteCells, undo);
        return 0;
    }
    UndoCheckpoint(0);
    // If the step cannot be recorded the snapshot is freed, but the pasted cells stay.
    if (!CommitUndo(kUndoTypePasteCells, undo, 1)) FreeUndoRecord(kUndoTypePasteCells, undo);
    // Pushed-in cells can make a nested table's rows wider than the table, so they are scaled back
    // to its width before the text is formatted.
    if (table->ownerKind == kTableOwnedByCell) DistributeRowWidths(table, 0, table->rowCount - 1);
    view->currentFlow = nullptr;
    FormatTableCells(table, view, true);
    AfterTableChanged(document, object);
    // The cursor keeps to its cell, which rows pasted above it moved down.
    const int enterRow = std::min<int>(mode == kPasteRowsBefore ? row + block->rowCount : row, table->rowCount - 1);
    // The pasted-into row may be shorter than the old column, so the column is cut to it; if no
    // cell can be entered, the cursor goes to the table's first row.
    const int cellsInRow = table->rows[enterRow].cellCount;
    if (cellsInRow <= 0 || !EnterCell(view, table, enterRow, std::min(column, cellsInRow - 1), kCellRight))
        EnterTableAtRow(view, object, 0, kCellRight);
    return 1;
}
