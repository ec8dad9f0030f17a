// Interim service: cut, copied and pasted blocks of cells, until the tables are built.
#include "tables/cell_blocks.h"

#include <utility>

#include "document/apply/paragraph_copy.h"
#include "document/model/document.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "editing/clipboard.h"
#include "editing/object_snapshots.h"
#include "editing/paragraph_chains.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_records.h"
#include "objects/objects.h"
#include "tables/table.h"
#include "tables/table_copy.h"
#include "tables/table_cursor.h"
#include "views/document_view.h"

namespace {

// Edits of a table's cells are undone as one step of the table object.
constexpr int32_t kUndoTypeTableCells = 70;
constexpr uint32_t kInvalidateWholeFlow = 0x4001;

// The selection as an ordered block with both ends included. The view's end cell may lie above or
// left of its first one: rows 5 to 2 become 2 to 5, and rows and columns are swapped
// independently.
CellBlock SelectedBlock(const DocumentView* view) {
    CellBlock block = {view->cellRow, view->cellColumn, view->cellEndRow, view->cellEndColumn};
    if (block.firstRow > block.lastRow) std::swap(block.firstRow, block.lastRow);
    if (block.firstColumn > block.lastColumn) std::swap(block.firstColumn, block.lastColumn);
    return block;
}

// The cell's text becomes the chain; the old text and the objects anchored
// in it leave the document.
void ReplaceCellText(Document* document, TextFlow* flow, Paragraph* chain) {
    Paragraph* old = flow->firstParagraph;
    RegisterChainObjects(document, old, 0);
    flow->firstParagraph = chain;
    // The first page record still refers to the old first paragraph. It has to be moved to the new
    // chain before the old one is freed, or it would point at freed memory.
    if (flow->pageCount > 0) {
        flow->pageRecords[0].firstPosition = TextPosition{};
        flow->pageRecords[0].firstPosition.paragraph = chain;
    }
    FreeParagraphChain(document, old);
    InvalidateFlowLayout(flow, nullptr, kInvalidateWholeFlow);
}

// The text cells of the block of the view's table, emptied.
bool EmptyCells(Document* document, Table* table, const CellBlock& block) {
    // The number of cells is asked for row by row, since rows need not have the same number;
    // firstColumn + c is then the index within that row.
    for (int32_t r = block.firstRow; r <= block.lastRow && r < table->rowCount; ++r)
        for (int32_t c = 0; c < CellsOfBlockInRow(table, block, r); ++c) {
            TableCell& cell = table->rows[r].firstCell[block.firstColumn + c];
            // Cells of another kind, or without a text flow, keep their content.
            if ((cell.flags & kCellKindMask) != kCellText || !cell.flow) continue;
            // Made before the old text is touched, so a shortage of memory leaves this cell as it
            // was, although earlier cells are already empty. The new text takes over the paragraph
            // format of the old first paragraph.
            Paragraph* chain = EmptyParagraphChain(document, cell.flow->firstParagraph->paraFormat);
            if (!chain) return false;
            ReplaceCellText(document, cell.flow, chain);
        }
    return true;
}

// The table's text is laid out again, and the cursor starts over in the
// view's cell, whose paragraphs may have gone.
void AfterCellsChanged(Document* document, DocumentView* view) {
    MarkDocumentChanged(document);
    if (view->currentFlow) ResetViewToFlow(view->currentFlow, view, true);
    InvalidateFlowLayout(document->mainFlow, nullptr, 0);
}

}  // namespace

// Callers save before they change a cell and stop at 0, which also comes back for a table without
// an owner object.
int SaveTableObjectUndo(DocumentView* view, Table* table, int32_t type) {
    DocObject* object = TableOwnerObject(table);
    return object ? SaveObjectUndo(view, object, type) : 0;
}

// The smallest chain used for a cell: one paragraph with the given format and a closing one linked
// behind it. The caller owns both until the chain is put into a flow; null means that nothing was
// left allocated.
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

// Mode 0 only copies, mode 2 only empties the cells and leaves the clipboard alone, and another
// mode does both, as a cut.
int CopyOrCutCellBlock(Document* document, DocumentView* view, int mode) {
    auto* table = static_cast<Table*>(view->currentTable);
    if (!table || view->selectionKind != kSelectionCells) return 0;
    const CellBlock block = SelectedBlock(view);
    if (mode != 2) {
        // The copy is complete before the clipboard is cleared, so a failure here keeps what the
        // clipboard held. From then on the clipboard has the copy, not this function.
        Table* copy = CopyCellBlock(document, table, block, document, kTableOwnedByClipboard, document);
        if (!copy) return 0;
        ClearInternalClipboard();
        InternalClipboard* held = TheInternalClipboard();
        held->kind = kClipboardCells;
        held->data = copy;
        held->source = document;
        AnnounceClipboardFormats(0, ClipboardRtfFormat());
    }
    if (mode == 0) return 1;
    // Without an undo step no cell is emptied, though in a cut the block is already on the
    // clipboard by now.
    if (!SaveTableObjectUndo(view, table, kUndoTypeTableCells)) return 0;
    const bool emptied = EmptyCells(document, table, block);
    // Needed even when emptying stopped halfway, because some cells may have lost paragraphs the
    // view refers to.
    AfterCellsChanged(document, view);
    return emptied ? 1 : 0;
}

// Lays the held block over the table from the view's cell on and replaces texts only; rows and
// columns are not added. What does not fit is dropped: three rows pasted at row 4 of a table with
// rows 0 to 5 fill rows 4 and 5.
int PasteCellBlock(Document* document, DocumentView* view) {
    const InternalClipboard* held = TheInternalClipboard();
    auto* table = static_cast<Table*>(view->currentTable);
    if (held->kind != kClipboardCells || !held->data || !table) return 0;
    const auto* from = static_cast<const Table*>(held->data);
    if (!SaveTableObjectUndo(view, table, kUndoTypeTableCells)) return 0;
    for (int32_t r = 0; r < from->rowCount && view->cellRow + r < table->rowCount; ++r) {
        const TableRow& row = from->rows[r];
        TableRow& into = table->rows[view->cellRow + r];
        for (int32_t c = 0; c < row.cellCount && view->cellColumn + c < into.cellCount; ++c) {
            const TableCell& cell = row.firstCell[c];
            TableCell& target = into.firstCell[view->cellColumn + c];
            // Both cells must hold text; otherwise the target stays as it is and the next pair is
            // tried.
            if ((cell.flags & kCellKindMask) != kCellText || !cell.flow ||
                (target.flags & kCellKindMask) != kCellText || !target.flow)
                continue;
            // Each paste makes its own copy of the paragraphs, so the held block stays intact and
            // can be pasted again. The source document is passed along because the block may come
            // from another one.
            Paragraph* chain =
                CopyParagraphRange(document, held->source, cell.flow->firstParagraph, nullptr, nullptr, 0);
            if (!chain) break;
            ReplaceCellText(document, target.flow, chain);
        }
    }
    AfterCellsChanged(document, view);
    return 1;
}
