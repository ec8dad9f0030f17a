/*
 * Sorts a table's rows by the texts of chosen columns. The command asks for the keys, one field is
 * read per row and key, SortRowOrder turns the fields into a list of old row numbers, and
 * RewriteRows carries the rows over in that order. Content moves while places stay: page position
 * and border lines belong to the place, the cells' contents to the moved row. Undo is saved before
 * the first change, so a failed save leaves the table untouched.
 */
#include "tables/interface/table_row_sort.h"

#include <algorithm>
#include <vector>

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "tables/interface/cell_blocks.h"
#include "tables/interface/cell_borders.h"
#include "tables/interface/sort_keys.h"
#include "tables/interface/table_dialog_hooks.h"
#include "tables/interface/text_separators.h"
#include "tables/layout/table_layout.h"
#include "tables/model/table.h"

namespace {

constexpr int32_t kUndoTypeSortRows = 138;

// A row too short for the column gives kMissing, which stays distinct from a cell that is there
// but empty: in a row of 2 cells, column 2 is missing. A negative column counts as missing too.
SortField CellField(const TableRow& row, int32_t column) {
    if (column < 0 || column >= row.cellCount) return {SortFieldKind::kMissing, {}};
    const TableCell& cell = row.firstCell[column];
    switch (cell.flags & kCellKindMask) {
        case kCellText: {
            // The first paragraph alone stands for the cell; later ones do not affect the order.
            const Paragraph* first = cell.flow ? cell.flow->firstParagraph : nullptr;
            if (!first) return {SortFieldKind::kEmpty, {}};
            return {SortFieldKind::kText, PlainFieldText(first, 0, first->length, kMaxSortKeyText)};
        }
        case kCellNestedTable:
            return {SortFieldKind::kNestedTable, {}};
        default:
            return {SortFieldKind::kEmpty, {}};
    }
}

// Moves the rows into the order; each row's place keeps its geometry, and
// each cell place keeps its lines, the margins of the cell now there
// following them.
void RewriteRows(Document* document, Table* table, const std::vector<int32_t>& order) {
    // Both arrays are copied first, because the loop below writes over places that later rows are
    // still read from.
    const std::vector<TableRow> rows(table->rows, table->rows + table->rowCount);
    const std::vector<TableCell> cells(table->cells, table->cells + table->cellCount);
    // The cell array holds the rows one after another, so rows of 3, 2 and 4 cells start at 0, 3
    // and 5.
    std::vector<int32_t> firstCell(rows.size());
    int32_t at = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        firstCell[r] = at;
        at += rows[r].cellCount;
    }
    at = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        // The order gives the old number of the row that comes to place r and must hold each old
        // number once, or the cells would not fill the array exactly. With the rows above and the
        // order 2, 0, 1, cells 5 to 8 go to 0, cells 0 to 2 go to 4, and cells 3 and 4 go to 7.
        const TableRow& moved = rows[static_cast<size_t>(order[r])];
        const TableRow& place = rows[r];
        TableRow& row = table->rows[r];
        row = moved;
        row.position[0] = place.position[0];
        row.position[1] = place.position[1];
        row.pageColumn = place.pageColumn;
        row.xOffset = place.xOffset;
        row.partNumber = place.partNumber;
        row.continuedParts = place.continuedParts;
        row.continuedHeight = place.continuedHeight;
        std::copy_n(cells.begin() + firstCell[static_cast<size_t>(order[r])], moved.cellCount, table->cells + at);
        at += moved.cellCount;
    }
    // The copied rows brought along pointers to their old cell places; these must be set right
    // before the next loop goes through firstCell.
    RelinkRowCells(table);
    for (size_t r = 0; r < rows.size(); ++r) {
        TableRow& row = table->rows[r];
        for (int16_t c = 0; c < row.cellCount; ++c) {
            TableCell& cell = row.firstCell[c];
            // A cell beyond the former width of this place finds no lines there and gets 0.
            const int16_t lines = c < rows[r].cellCount ? cells[static_cast<size_t>(firstCell[r] + c)].borders : 0;
            // The margins are worked out from the new lines and the cell's former ones, so
            // cell.borders may be overwritten only afterwards.
            AdjustCellMargins(document, nullptr, lines, cell.margins, cell.borders);
            cell.borders = lines;
            if ((cell.flags & kCellKindMask) == kCellText) SyncCellFlowMargins(&cell);
        }
    }
}

}  // namespace

int MaxRowCells(const Table* table) {
    int most = 0;
    for (int32_t r = 0; r < table->rowCount; ++r) most = std::max<int>(most, table->rows[r].cellCount);
    return most;
}

int SortTableRowsByKeys(DocumentView* view, DocObject* tableObject, const SortKeySettings& settings, int header) {
    Table* table = tableObject ? static_cast<TableObject*>(tableObject)->table : nullptr;
    if (!table || settings.keys[0].column == kNoSortColumn) return 0;
    std::vector<SortField> fields;
    fields.reserve(static_cast<size_t>(table->rowCount) * kSortKeyCount);
    // Fields lie row after row, the header row included, so row r starts at r times the number of
    // keys.
    for (int32_t r = 0; r < table->rowCount; ++r)
        for (const SortKey& key : settings.keys) fields.push_back(CellField(table->rows[r], key.column));
    const std::vector<int32_t> order = SortRowOrder(fields, table->rowCount, header ? 1 : 0, settings);
    if (!SaveTableObjectUndo(view, table, kUndoTypeSortRows)) return 0;
    Document* document = view->document;
    RewriteRows(document, table, order);
    RelayoutTableOwner(document, table, 0);
    MarkDocumentChanged(document);
    return 1;
}

int SortTableRows(DocumentView* view, DocObject* tableObject) {
    Table* table = tableObject ? static_cast<TableObject*>(tableObject)->table : nullptr;
    if (!table) return 0;
    SortKeySettings settings;
    ResetSortKeys(&settings);
    int header = 0;
    if (!AskTableSort(view, MaxRowCells(table), &settings, &header, table)) return 0;
    return SortTableRowsByKeys(view, tableObject, settings, header);
}
