/*
 * Inserts rows and columns into a table as empty copies of existing ones. The commands work out
 * the count and the room, asking the user when no block is selected, then keep an undo step,
 * change the arrays, move the cursor along with its cell and have the table laid out again. All
 * rows' cells lie in one array in row order, so an insertion shifts everything behind it, and the
 * rows' firstCell pointers are stale until RelinkRowCells has run. Checks that can refuse the
 * command come before the undo step.
 */
#include "tables/interface/row_column_insertion.h"

#include <algorithm>
#include <cstring>

#include "base/memory/pool.h"
#include "base/text/strings.h"
#include "dialogs/message_boxes.h"
#include "document/formats/borders.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "resources/resource_ids.h"
#include "tables/interface/cell_blocks.h"
#include "tables/interface/cell_borders.h"
#include "tables/interface/table_cursor.h"
#include "tables/interface/table_dialog_hooks.h"
#include "tables/layout/cell_flows.h"
#include "tables/layout/table_layout.h"
#include "tables/model/table.h"
#include "tables/model/table_paragraph.h"

namespace {

constexpr int32_t kUndoTypeInsertRows = 44, kUndoTypeInsertColumns = 46;
constexpr int32_t kRowsPerPageUnit = 360;

// The rows and columns of the view's block in order; without a block the
// cursor's cell.
struct CellRange {
    int32_t firstRow, firstColumn, lastRow, lastColumn;
    bool block;
};

// The block's ends may come in either order, depending on how it was selected, so each pair is
// sorted; without a block both ends are the cursor's cell.
CellRange SelectedCellRange(const DocumentView* view) {
    CellRange range = {view->cellRow, view->cellColumn, view->cellRow, view->cellColumn,
                       view->selectionKind == kSelectionCells};
    if (range.block) {
        range.lastRow = view->cellEndRow;
        range.lastColumn = view->cellEndColumn;
        OrderPair(&range.firstRow, &range.lastRow);
        OrderPair(&range.firstColumn, &range.lastColumn);
    }
    return range;
}

// A new cell from its template: no content, the template's paragraph format
// when the template holds text.
void CopyEmptyCell(const TableCell& from, int16_t height, TableCell* to) {
    *to = from;
    // The assignment above also copied the pointers to the template's content. They are cleared so
    // that two cells do not hold the same flow or nested table.
    to->flow = nullptr;
    to->nested = nullptr;
    // Only the bits for the kind of content are cleared; the other flags carry over.
    to->flags = static_cast<uint16_t>(from.flags & ~kCellKindMask);
    to->height = height;
    if ((from.flags & kCellKindMask) == kCellText && from.flow && from.flow->firstParagraph)
        to->paraFormat = static_cast<int16_t>(from.flow->firstParagraph->paraFormat);
}

// The cell loses one side's line (kTop or kLeft of the lines' order top,
// bottom, left, right), so that only the cell now before it carries the
// table's outer line; its margin gives back the line's width.
constexpr int kTopSide = 0, kLeftSide = 2;
// Border records are shared through their index, so the change is made on a copy that gets an
// index of its own; other cells with the old index keep their line.
void DropCellLine(Document* document, TableCell* cell, int side) {
    if (cell->borders < 0 || cell->borders >= document->cellBorders.count) return;
    CellBorders record = document->cellBorders.records[cell->borders];
    if (record.sides[side].kind == kBorderNone) return;
    record.sides[side].kind = kBorderNone;
    // A set free word would mark the record as one not to intern.
    record.free = 0;
    const int index = InternCellBorders(document, &record);
    // If the pool cannot take the record, the cell keeps its borders and margins as they were.
    if (index < 0) return;
    // Needs the old index as well as the new one, so it runs before cell->borders is replaced.
    AdjustCellMargins(document, nullptr, index, cell->margins, cell->borders);
    cell->borders = static_cast<int16_t>(index);
    SyncCellFlowMargins(cell);
}

// The row that new row k copies.
int32_t TemplateRow(const Table* table, const CellRange& range, int32_t k, int option) {
    if (option != kInsertBeforeSelection) return table->rowCount - 1;
    return range.firstRow + std::min(k, range.lastRow - range.firstRow);
}

// The document records the change, the table paragraph anchors every row
// and the table is laid out and drawn again.
void AfterInsertion(DocumentView* view, DocObject* tableObject, Table* table) {
    Document* document = view->document;
    MarkDocumentChanged(document);
    // Only the object's own table has its rows anchored in the paragraph; a nested table skips
    // this.
    if (static_cast<TableObject*>(tableObject)->table == table && tableObject->anchorParagraph)
        FillTableRowAnchors(tableObject->anchorParagraph, tableObject, table->rowCount);
    RelayoutTableOwner(document, static_cast<TableObject*>(tableObject)->table, 0);
}

int InsertRowsAtRange(DocumentView* view, Table* table, const CellRange& range, int32_t count, int option) {
    Document* document = view->document;
    const int32_t oldRows = table->rowCount, oldCells = table->cellCount;
    const bool append = option != kInsertBeforeSelection;
    const int32_t at = append ? oldRows : range.firstRow;
    if (at < 0 || at > oldRows || range.lastRow >= oldRows) return 0;
    // Taken as an index, because the resize below may move the cell array.
    const int32_t firstCellAt = append ? oldCells : static_cast<int32_t>(table->rows[at].firstCell - table->cells);
    int32_t newCells = 0;
    for (int32_t k = 0; k < count; ++k) newCells += table->rows[TemplateRow(table, range, k, option)].cellCount;

    TableRow* rows = ResizeTableRows(table->rows, oldRows + count);
    if (!rows) return 0;
    // Stored at once, since the old array may be gone. The counts are still the old ones, so a
    // failure at the cells leaves the table with its former rows.
    table->rows = rows;
    TableCell* cells = ResizeTableCells(table->cells, oldCells + newCells);
    if (!cells) {
        RelinkRowCells(table);
        return 0;
    }
    table->cells = cells;
    // The templates' indices once the rows from the insertion point moved down.
    int32_t templates[kMaxTableRows];
    for (int32_t k = 0; k < count; ++k) {
        const int32_t t = TemplateRow(table, range, k, option);
        // Inserting 3 rows at row 2 moves template 2 to index 5, while a template above the
        // insertion point keeps its index.
        templates[k] = t >= at ? t + count : t;
    }
    // Source and target overlap, hence memmove. When appending there is nothing to move.
    std::memmove(rows + at + count, rows + at, sizeof(TableRow) * (oldRows - at));
    std::memmove(cells + firstCellAt + newCells, cells + firstCellAt, sizeof(TableCell) * (oldCells - firstCellAt));
    for (int32_t k = 0; k < count; ++k) {
        rows[at + k] = rows[templates[k]];
        // The new row starts at its minimum height, not at the height the template's text had
        // given it.
        rows[at + k].height = rows[at + k].minHeight;
    }
    table->rowCount = oldRows + count;
    table->cellCount = oldCells + newCells;
    // Has to follow the new counts and row copies, and come before the loop below, which reaches
    // templates and new cells through firstCell.
    RelinkRowCells(table);
    for (int32_t k = 0; k < count; ++k) {
        TableRow& row = rows[at + k];
        const TableRow& from = rows[templates[k]];
        for (int c = 0; c < row.cellCount; ++c) {
            CopyEmptyCell(from.firstCell[c], row.height, &row.firstCell[c]);
            // For a new top row the former first row loses its top line. This comes after the
            // copy, so the new row keeps the line, while later copies of that same row go without
            // it.
            if (at + k == 0) DropCellLine(document, &from.firstCell[c], kTopSide);
        }
    }
    // A pass of its own, run once every new cell has been emptied and linked.
    for (int32_t k = 0; k < count; ++k)
        for (int c = 0; c < rows[at + k].cellCount; ++c) GetCellFlow(document, view, table, at + k, c, 0);
    return 1;
}

int InsertColumnsAtRange(DocumentView* view, Table* table, const CellRange& range, int32_t count, int option) {
    Document* document = view->document;
    const bool append = option != kInsertBeforeSelection;
    const int32_t firstRow = std::max(range.firstRow, 0), lastRow = std::min(range.lastRow, table->rowCount - 1);
    if (firstRow > lastRow || (!append && range.firstColumn < 0)) return 0;
    // An upper limit: rows without cells are skipped below and use none of it.
    const int32_t added = count * (lastRow - firstRow + 1);
    TableCell* cells = ResizeTableCells(table->cells, table->cellCount + added);
    if (!cells) return 0;
    table->cells = cells;
    int32_t used = table->cellCount, rowStart = 0;
    // rowStart is counted along because firstCell is stale here. The step adds the row's cell
    // count after the body has raised it, so it includes the new cells.
    for (int32_t r = 0; r < table->rowCount; rowStart += table->rows[r].cellCount, ++r) {
        if (r < firstRow || r > lastRow || table->rows[r].cellCount < 1) continue;
        TableRow& row = table->rows[r];
        const int32_t length = row.cellCount;
        // A row shorter than the insertion column gets the new cells at its end: column 4 in a row
        // of two cells becomes 2.
        const int32_t at = append ? length : std::min(range.firstColumn, length);
        TableCell* first = cells + rowStart;
        // Moves the rest of this row and all later rows: with 12 cells used, the row starting at
        // 4, at 1 and count 2, the seven cells from index 5 go to 7.
        std::memmove(first + at + count, first + at, sizeof(TableCell) * (used - rowStart - at));
        used += count;
        for (int32_t k = 0; k < count; ++k) {
            int32_t t =
                append ? length - 1
                       : std::min(range.firstColumn + std::min(k, range.lastColumn - range.firstColumn), length - 1);
            // Templates from the insertion point on have just moved: columns 1 and 2, with two
            // cells inserted at 1, are now found at 3 and 4.
            if (t >= at) t += count;
            CopyEmptyCell(first[t], 0, &first[at + k]);
            // The former first cell now stands at index count. It loses its left line only after
            // the new first cell has copied it.
            if (at == 0 && k == 0) DropCellLine(document, &first[count], kLeftSide);
        }
        row.cellCount = static_cast<int16_t>(length + count);
    }
    table->cellCount = used;
    RelinkRowCells(table);
    return 1;
}

}  // namespace

int InsertRowsAt(DocumentView* view, Table* table, int firstRow, int lastRow, int count, int option) {
    // The count is limited because InsertRowsAtRange keeps the template indices in an array of
    // kMaxTableRows entries. Undo, cursor and layout are left to the caller.
    if (!table || count < 1 || count > kMaxTableRows) return 0;
    CellRange range = {firstRow, 0, lastRow, 0, true};
    OrderPair(&range.firstRow, &range.lastRow);
    return InsertRowsAtRange(view, table, range, count, option);
}

int InsertColumnsAt(DocumentView* view, Table* table, int firstRow, int firstColumn, int lastRow, int lastColumn,
                    int count, int option) {
    // Changes only the cell and row arrays; the caller keeps the undo step and has the table laid
    // out again.
    if (!table || count < 1) return 0;
    CellRange range = {firstRow, firstColumn, lastRow, lastColumn, true};
    OrderPair(&range.firstRow, &range.lastRow);
    OrderPair(&range.firstColumn, &range.lastColumn);
    return InsertColumnsAtRange(view, table, range, count, option);
}

int InsertRows(DocumentView* view, DocObject* tableObject, int option) {
    auto* table = static_cast<Table*>(view->currentTable);
    if (!table || !tableObject) return 0;
    const CellRange range = SelectedCellRange(view);
    if (range.firstRow < 0 || range.lastRow >= table->rowCount) return 0;
    // A block sets the count itself, one new row for each selected one, and no dialog appears.
    int32_t count = range.lastRow - range.firstRow + 1;
    if (!range.block) {
        int32_t room = kMaxTableRows - table->rowCount;
        // A table that is not inline must also fit above the page's bottom edge: bottom 15000, y
        // 9000, height 3000 and margins of 100 each leave 2800, room for 7 rows.
        if (!(tableObject->flags & kObjectInline)) {
            const auto* object = static_cast<TableObject*>(tableObject);
            const int32_t bottom = view->document->mainFlow->pageRecords[0].rect[3];
            room = (bottom - object->y - object->height - object->margins[1] - object->margins[3]) / kRowsPerPageUnit;
        }
        if (room < 1) {
            ShowErrorBox(view->window, kTextNoRoomForRows);
            return 0;
        }
        if (option == kAppendOneRow) {
            count = 1;
        } else {
            int32_t append = option;
            if (!AskInsertedRows(view, &count, room, &append)) return 0;
            option = append;
        }
    }
    // Checked for a block too, which has not passed through the room calculation.
    if (table->rowCount + count > kMaxTableRows) {
        ShowErrorBox(view->window, kTextNoRoomForRows);
        return 0;
    }
    int32_t cells = table->cellCount;
    // Counted only now, because the dialog may have changed the option and with it the template
    // rows.
    for (int32_t k = 0; k < count; ++k) cells += table->rows[TemplateRow(table, range, k, option)].cellCount;
    if (cells > kMaxTableCells) {
        ShowErrorBox(view->window, kTextTableTooLarge);
        return 0;
    }
    if (!SaveTableObjectUndo(view, table, kUndoTypeInsertRows)) return 0;
    if (!InsertRowsAtRange(view, table, range, count, option)) return 0;
    if (option == kInsertBeforeSelection) {
        // The cursor stays with its cell, which has moved down by count rows.
        view->cellRow += count;
        view->cellEndRow += count;
    }
    AfterInsertion(view, tableObject, table);
    return 1;
}

int AppendTableRowWithoutDialog(DocumentView* view) {
    auto* table = static_cast<Table*>(view->currentTable);
    DocObject* object = table ? TableOwnerObject(table) : nullptr;
    return object ? InsertRows(view, object, kAppendOneRow) : 0;
}

int InsertColumns(DocumentView* view, DocObject* tableObject, int option) {
    auto* table = static_cast<Table*>(view->currentTable);
    if (!table || !tableObject || table->rowCount < 1) return 0;
    CellRange range = SelectedCellRange(view);
    int32_t count = range.lastColumn - range.firstColumn + 1;
    // Columns run through the whole table, whatever rows the block covers.
    range.firstRow = 0;
    range.lastRow = table->rowCount - 1;
    const TextFlow* main = view->document->mainFlow;
    const int page = std::min<int>(table->rows[0].pageColumn & kLinePageIndexMask, main->pageCount - 1);
    const int32_t right = main->pageRecords[std::max(page, 0)].rect[2];
    int32_t room = kMaxTableCells;
    for (int32_t r = 0; r < table->rowCount; ++r) {
        const TableRow& row = table->rows[r];
        if (row.cellCount < 1) continue;
        const TableCell& last = row.firstCell[row.cellCount - 1];
        // Free space is what remains in the row once the selected columns have been added a second
        // time. Right edge 10000, last cell ending at 7000 and one column of 1000 leave 2000.
        int32_t free = right - (last.x + last.width);
        for (int32_t c = range.firstColumn; c <= range.lastColumn; ++c)
            free -= row.firstCell[std::min<int32_t>(c, row.cellCount - 1)].width;
        // A single row without room refuses the command for the whole table.
        if (free < 1) {
            ShowErrorBox(view->window, kTextNoRoomForColumns);
            return 0;
        }
        // The row with the least room decides. count is added back because its width was already
        // taken off: 2000 free with a last cell of 1000 allows 2 + 1 columns.
        room = std::min(room, free / std::max<int32_t>(last.width, 1) + count);
    }
    if (!range.block) {
        int32_t append = option;
        if (!AskInsertedColumns(view, &count, room, &append)) return 0;
        option = append;
    }
    // Reckons a full set of new cells for each row, so rows without cells make the check stricter,
    // not looser.
    if (table->cellCount + table->rowCount * count > kMaxTableCells) {
        ShowErrorBox(view->window, kTextTableTooLarge);
        return 0;
    }
    if (!SaveTableObjectUndo(view, table, kUndoTypeInsertColumns)) return 0;
    if (!InsertColumnsAtRange(view, table, range, count, option)) return 0;
    // The cursor keeps to its cell, now count columns further right.
    if (option == kInsertBeforeSelection) {
        view->cellColumn += count;
        view->cellEndColumn += count;
    }
    // Done before the layout in AfterInsertion, so that it works with the distributed widths.
    if (table->ownerKind == kTableOwnedByCell) DistributeRowWidths(table, 0, table->rowCount - 1);
    AfterInsertion(view, tableObject, table);
    return 1;
}

int InsertRowsCommand(DocumentView* view, int option) {
    auto* table = static_cast<Table*>(view->currentTable);
    // A table without an owner object passes NULL on, which InsertRows answers with 0.
    return table ? InsertRows(view, TableOwnerObject(table), option) : 0;
}

int InsertColumnsCommand(DocumentView* view, int option) {
    auto* table = static_cast<Table*>(view->currentTable);
    return table ? InsertColumns(view, TableOwnerObject(table), option) : 0;
}
