/*
 * Changes the lines and shading of table cells, where a cell holds only an index into the
 * document's pool of border records. A change is merged into a copy of the cell's record and
 * interned, then the cell gets the new index and its margins grow or shrink with its lines. The
 * command for a selected block reads the cells into one summary, lets a dialog edit it and applies
 * it to each cell through SetCellBorders. ReadTableBorders and ApplyTableBorders do the same for a
 * whole table, described by outer sides, one inner line and a shading.
 */
#include "tables/interface/cell_borders.h"

#include "document/formats/borders.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "editing/undo/object_snapshots.h"
#include "formatdialogs/formatdialogs.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/object_layout.h"
#include "layout/painter/border_drawing.h"
#include "objects/model/object_placement.h"
#include "tables/interface/table_cursor.h"
#include "tables/model/table.h"

namespace {

// Calls f on every cell of the view's block: in each row the columns of the
// block that the row has.
template <typename F>
bool EachBlockCell(DocumentView* view, F f) {
    auto* table = static_cast<Table*>(view->currentTable);
    if (!table) return false;
    int32_t rows[2], columns[2];
    GetOrderedCellBlock(view, rows, columns);
    // The block may start below 0 or reach past the table or a short row, so both loops are
    // clamped: columns 1..3 in a row of two cells visit column 1 alone.
    for (int32_t row = rows[0] < 0 ? 0 : rows[0]; row <= rows[1] && row < table->rowCount; ++row) {
        const TableRow& record = table->rows[row];
        for (int32_t column = columns[0] < 0 ? 0 : columns[0]; column <= columns[1] && column < record.cellCount;
             ++column)
            f(&record.firstCell[column]);
    }
    // True means that there was a table, not that f was called; a caller that needs a cell must
    // check that itself.
    return true;
}

// The pool's record, or a record without lines for an index outside the pool.
CellBorders RecordOfIndex(Document* document, int index) {
    // A copy is returned, so it stays valid when interning grows the pool and moves its records.
    if (index >= 0 && index < document->cellBorders.count) return document->cellBorders.records[index];
    CellBorders record{};
    InitCellBorders(&record);
    return record;
}

// The record's sides; margins run left, top, right, bottom.
enum Side { kTop, kBottom, kLeft, kRight };
// Margin i takes its line from side kSideOfMargin[i], as the two orders differ: margin 0 (left)
// belongs to side 2, margin 3 (bottom) to side 1.
constexpr int kSideOfMargin[4] = {kLeft, kTop, kRight, kBottom};

}  // namespace

int DeriveCellBorders(Document* document, const CellBorders* change, int index) {
    CellBorders record = RecordOfIndex(document, index);
    MergeFourBorders(change->sides, record.sides);
    MergeShading(&change->shading, &record.shading);
    // The copied record may carry this mark from its source; it is cleared before interning so
    // that it neither reaches the pool nor tells equal looks apart.
    record.free = 0;
    return InternCellBorders(document, &record);
}

void AdjustMargin(int16_t distance, const Border* newLine, int16_t* margin, const Border* oldLine) {
    if (distance != kDistanceNotGiven)
        *margin = static_cast<int16_t>(distance + BorderWidth(newLine));
    else
        *margin = static_cast<int16_t>(*margin + BorderWidth(newLine) - BorderWidth(oldLine));
}

void AdjustCellMargins(Document* document, const int16_t* distances, int newIndex, int16_t* margins, int oldIndex) {
    const CellBorders now = RecordOfIndex(document, newIndex), before = RecordOfIndex(document, oldIndex);
    for (int i = 0; i < 4; ++i) {
        const int side = kSideOfMargin[i];
        AdjustMargin(distances ? distances[i] : kDistanceNotGiven, &now.sides[side], &margins[i], &before.sides[side]);
    }
}

int SetCellBorders(Document* document, TableCell* cell, const CellBorders* change) {
    const int index = DeriveCellBorders(document, change, cell->borders);
    if (index < 0) return 0;
    // The margins need the old record as well as the new one, so they are corrected before the
    // cell's index is overwritten. When interning fails, neither has been touched.
    AdjustCellMargins(document, nullptr, index, cell->margins, cell->borders);
    cell->borders = static_cast<int16_t>(index);
    return 1;
}

void MergeCellBorders(const CellBorders* cell, CellBorders* summary) {
    MarkFourBorderDifferences(cell->sides, summary->sides);
    MarkShadingDifferences(&cell->shading, &summary->shading);
}

void CellBorderWidths(Document* document, const TableCell* cell, int16_t* widths) {
    const CellBorders record = RecordOfIndex(document, cell->borders);
    for (int i = 0; i < 4; ++i) widths[i] = static_cast<int16_t>(BorderWidth(&record.sides[kSideOfMargin[i]]));
}

int SyncCellFlowMargins(TableCell* cell) {
    if ((cell->flags & kCellKindMask) != kCellText || !cell->flow || cell->flow->pageCount < 1) return 1;
    PageRecord& frame = cell->flow->pageRecords[0];
    bool changed = false;
    for (int i = 0; i < 4; ++i) {
        // The layout is thrown away only when at least one inset really changes, so a cell that
        // gets the margins it had keeps its lines.
        changed = changed || frame.insets[i] != cell->margins[i];
        frame.insets[i] = cell->margins[i];
    }
    if (changed) InvalidateFlowLayout(cell->flow, nullptr, kInvalidateNoReuse);
    return 1;
}

int ReadBlockCellBorders(DocumentView* view, CellBorders* out) {
    bool first = true;
    // The first cell is copied whole and the later ones only mark differences against it. If first
    // is still set at the end the block held no cell, out was never filled and the result is 0.
    return EachBlockCell(view,
                         [&](const TableCell* cell) {
                             const CellBorders record = RecordOfIndex(view->document, cell->borders);
                             if (first)
                                 *out = record;
                             else
                                 MergeCellBorders(&record, out);
                             first = false;
                         }) &&
           !first;
}

int RunCellBordersCommand(DocumentView* view, int borders) {
    Document* document = view->document;
    CellBorders change{};
    // The summary serves as the change too: a field in which the cells differ is unset, and unless
    // the user sets it, merging leaves each cell's own value.
    if (!ReadBlockCellBorders(view, &change)) return 0;
    const int confirmed = borders ? RunBordersDialog(view->window, document, change.sides)
                                  : RunShadingDialog(document, view->window, &change.shading, 0);
    if (!confirmed) return 0;
    // Recorded after the dialog is confirmed and before the first cell changes, so that cancelling
    // leaves no step and the snapshot holds the old look.
    if (!SaveSelectedObjectsUndo(view, kUndoTypeCellBorders)) return 0;
    EachBlockCell(view, [&](TableCell* cell) {
        // A cell whose record cannot be interned keeps its look, and the loop goes on with the
        // others.
        if (SetCellBorders(document, cell, &change)) SyncCellFlowMargins(cell);
    });
    MarkDocumentChanged(document);
    if (DocObject* owner = TableOwnerObject(static_cast<Table*>(view->currentTable))) {
        // Lines and margins changed: the cells' text and the rows follow.
        InvalidateObject(document, owner);
        // The selected table may be nested, so the layout runs on the table of the owning object,
        // whose rows must follow too. The object is invalidated before and after, to cover its old
        // and its new extent.
        FormatTableCells(static_cast<TableObject*>(owner)->table, view, true);
        FitTableObject(document, owner, owner->page);
        InvalidateObject(document, owner);
    }
    return confirmed;
}

int ReadTableBorders(Document* document, const Table* table, Border* outer, Border* inner, Shading* shading) {
    bool outerTaken[4] = {}, innerTaken = false, shadingTaken = false;
    const auto take = [](const Border& border, Border* into, bool* taken) {
        if (*taken)
            MarkBorderDifferences(&border, into);
        else
            *into = border;
        *taken = true;
    };
    for (int32_t row = 0; row < table->rowCount; ++row) {
        const TableRow& record = table->rows[row];
        for (int32_t column = 0; column < record.cellCount; ++column) {
            const CellBorders cell = RecordOfIndex(document, record.firstCell[column].borders);
            const bool lastRow = row == table->rowCount - 1, lastCell = column == record.cellCount - 1;
            if (row == 0) take(cell.sides[kTop], &outer[kTop], &outerTaken[kTop]);
            if (lastRow) take(cell.sides[kBottom], &outer[kBottom], &outerTaken[kBottom]);
            if (column == 0) take(cell.sides[kLeft], &outer[kLeft], &outerTaken[kLeft]);
            if (lastCell) take(cell.sides[kRight], &outer[kRight], &outerTaken[kRight]);
            // An inner edge is read from the cell above it or left of it, matching
            // ApplyTableBorders. A table of 2 by 2 gives four readings: two right sides in column
            // 0 and two bottom sides in row 0.
            if (!lastRow) take(cell.sides[kBottom], inner, &innerTaken);
            if (!lastCell) take(cell.sides[kRight], inner, &innerTaken);
            if (shadingTaken)
                MarkShadingDifferences(&cell.shading, shading);
            else
                *shading = cell.shading;
            shadingTaken = true;
        }
    }
    if (!innerTaken) InitBorders(inner, 1);
    return 1;
}

int ApplyTableBorders(Document* document, Table* table, const Border* outer, const Border* inner,
                      const Shading* shading) {
    CellBorders change{};
    if (shading)
        change.shading = *shading;
    else
        InitShadingUnset(&change.shading);
    Border none;
    InitBorders(&none, 1);
    for (int32_t row = 0; row < table->rowCount; ++row) {
        const TableRow& record = table->rows[row];
        for (int32_t column = 0; column < record.cellCount; ++column) {
            TableCell* cell = &record.firstCell[column];
            // The same change record is used for all cells, so the sides set for the previous cell
            // must be unset first.
            InitBordersUnset(change.sides, 4);
            // A line between two cells belongs to the cell left of it or above it.
            if (outer && column == 0) change.sides[kLeft] = outer[kLeft];
            // Of three cells in a row, the first two get the inner line on the right, and the last
            // two an explicit empty line on the left. Leaving that side unset would keep an older
            // line beside the new one.
            if (inner && column > 0) change.sides[kLeft] = none;
            if (outer && column == record.cellCount - 1) change.sides[kRight] = outer[kRight];
            if (inner && column < record.cellCount - 1) change.sides[kRight] = *inner;
            if (outer && row == 0) change.sides[kTop] = outer[kTop];
            if (inner && row > 0) change.sides[kTop] = none;
            if (outer && row == table->rowCount - 1) change.sides[kBottom] = outer[kBottom];
            if (inner && row < table->rowCount - 1) change.sides[kBottom] = *inner;
            if (!SetCellBorders(document, cell, &change)) return 0;
            const uint16_t kind = cell->flags & kCellKindMask;
            // An empty cell has no text flow to take over the margins, so its minimum height is
            // brought up to date instead.
            if (kind == kCellEmpty) UpdateCellMinHeight(document, table, cell, row);
            if (kind == kCellText) SyncCellFlowMargins(cell);
            // The nested table gets no outer sides, since its edge lies inside this cell; its own
            // outer lines stay as they are.
            if (kind == kCellNestedTable && cell->nested &&
                !ApplyTableBorders(document, cell->nested, nullptr, inner, shading))
                return 0;
        }
    }
    return 1;
}
