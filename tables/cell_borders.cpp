/*
 * Reads, merges and changes the borders and shading of table cells, which store only an index into
 * the document's pool of border records. The command folds the records of the view's selected
 * block into one summary, lets a dialog edit it and merges the result into each cell's own record.
 * Interning that record gives the cell its new index, and the cell's margins are corrected for the
 * change in line widths on the way.
 */
#include "tables/cell_borders.h"

#include "base/text/strings.h"
#include "document/formats/borders.h"
#include "document/model/document.h"
#include "editing/object_snapshots.h"
#include "formatdialogs/formatdialogs.h"
#include "layout/painter/border_drawing.h"
#include "objects/objects.h"
#include "tables/table.h"
#include "tables/table_cursor.h"
#include "views/document_view.h"

namespace {

// Calls f on every cell of the view's block: in each row the columns of the
// block that the row has.
template <typename F>
bool EachBlockCell(DocumentView* view, F f) {
    auto* table = static_cast<Table*>(view->currentTable);
    if (!table) return false;
    // The end of a block may lie before its start, so both pairs are put in order first: cellRow 3
    // with cellEndRow 1 walks rows 1 to 3.
    int32_t rows[2] = {view->cellRow, view->cellEndRow};
    int32_t columns[2] = {view->cellColumn, view->cellEndColumn};
    OrderPair(&rows[0], &rows[1]);
    OrderPair(&columns[0], &columns[1]);
    for (int32_t row = rows[0] < 0 ? 0 : rows[0]; row <= rows[1] && row < table->rowCount; ++row) {
        const TableRow& record = table->rows[row];
        for (int32_t column = columns[0] < 0 ? 0 : columns[0]; column <= columns[1] && column < record.cellCount;
             ++column)
            f(&record.firstCell[column]);
    }
    // True says only that there is a table; f may not have been called at all when the block lies
    // outside its cells.
    return true;
}

// The pool's record, or a record without lines for an index outside the pool.
CellBorders RecordOfIndex(Document* document, int index) {
    if (index >= 0 && index < document->cellBorders.count) return document->cellBorders.records[index];
    CellBorders record{};
    InitCellBorders(&record);
    return record;
}

// Margins run left, top, right, bottom; the record's sides top, bottom, left, right.
constexpr int kSideOfMargin[4] = {2, 0, 3, 1};

}  // namespace

// Starts from the record the cell has now, so fields left unset in the change keep the cell's own
// values. A negative result means that no pool record could be had.
int DeriveCellBorders(Document* document, const CellBorders* change, int index) {
    CellBorders record = RecordOfIndex(document, index);
    MergeFourBorders(change->sides, record.sides);
    MergeShading(&change->shading, &record.shading);
    record.free = 0;
    return InternCellBorders(document, &record);
}

// Moves each margin by the difference between the new and the old line on its side: if the top
// line grows from 10 to 30, margins[1] grows by 20, looked up through side 0.
void AdjustCellMargins(Document* document, int newIndex, int16_t* margins, int oldIndex) {
    const CellBorders now = RecordOfIndex(document, newIndex), before = RecordOfIndex(document, oldIndex);
    for (int i = 0; i < 4; ++i) {
        const int side = kSideOfMargin[i];
        margins[i] =
            static_cast<int16_t>(margins[i] + BorderWidth(&now.sides[side]) - BorderWidth(&before.sides[side]));
    }
}

int SetCellBorders(Document* document, TableCell* cell, const CellBorders* change) {
    const int index = DeriveCellBorders(document, change, cell->borders);
    if (index < 0) return 0;
    // The margins must be corrected before the new index is stored, because the old line widths
    // are found through cell->borders.
    AdjustCellMargins(document, index, cell->margins, cell->borders);
    cell->borders = static_cast<int16_t>(index);
    return 1;
}

void MergeCellBorders(const CellBorders* cell, CellBorders* summary) {
    MarkFourBorderDifferences(cell->sides, summary->sides);
    MarkShadingDifferences(&cell->shading, &summary->shading);
}

// The first cell's record is copied whole and each later one only marks differences in it. The
// result is also 0 when the block covers no cell, since the summary was then never filled.
int ReadBlockCellBorders(DocumentView* view, CellBorders* out) {
    bool first = true;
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
    if (!ReadBlockCellBorders(view, &change)) return 0;
    const int confirmed = borders ? RunBordersDialog(view->window, document, change.sides)
                                  : RunShadingDialog(document, view->window, &change.shading, 0);
    if (!confirmed) return 0;
    // The snapshot is taken after the user confirms but before the first cell changes; without it
    // nothing is changed.
    if (!SaveSelectedObjectsUndo(view, kUndoTypeCellBorders)) return 0;
    EachBlockCell(view, [&](TableCell* cell) { SetCellBorders(document, cell, &change); });
    MarkDocumentChanged(document);
    if (DocObject* owner = TableOwnerObject(static_cast<Table*>(view->currentTable))) InvalidateObject(document, owner);
    return confirmed;
}
