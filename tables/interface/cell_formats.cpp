/*
 * Runs the cell format and row format commands on the selected part of a table. Both condense the
 * selection into a summary in which differing fields are marked mixed, let a dialog edit it, and
 * write back only the fields that are not mixed. Cell formats reach into nested tables, both when
 * read and when applied. A row format can also change the number of cells in a row, which shifts
 * all later rows, because a table keeps its cells in one array. Each command records its undo step
 * after the dialog and before the first change, then lays out the table of the owning object.
 */
#include "tables/interface/cell_formats.h"

#include <algorithm>
#include <cstring>

#include "dialogs/message_boxes.h"
#include "document/apply/word_sets.h"
#include "document/formats/borders.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/object_layout.h"
#include "resources/resource_ids.h"
#include "tables/editing/table_copy.h"
#include "tables/interface/cell_block_selection.h"
#include "tables/interface/cell_blocks.h"
#include "tables/interface/cell_borders.h"
#include "tables/interface/table_cursor.h"
#include "tables/interface/table_dialog_hooks.h"
#include "tables/layout/cell_flows.h"
#include "tables/layout/table_layout.h"
#include "tables/model/table.h"

namespace {

constexpr int32_t kUndoTypeRowFormat = 40;
// The same number as kUndoTypeCellBorders, so both commands record their steps under one type.
constexpr int32_t kUndoTypeCellFormat = 42;
// Serves as the start value when the smallest width is sought, and as a last column meaning the
// row's end, since the loops also stop at the row's own cell count.
constexpr int32_t kNoLimit = 32767;
// The sides of a cell's margins and of its lines' widths: left, top, right, bottom.
constexpr int kMarginSides = 4;

// The cell as summarised: its margins less its lines' widths.
TableCell CellAsSummary(Document* document, const TableCell& cell) {
    TableCell summary = cell;
    int16_t lines[kMarginSides];
    CellBorderWidths(document, &cell, lines);
    for (int i = 0; i < kMarginSides; ++i) summary.margins[i] = static_cast<int16_t>(cell.margins[i] - lines[i]);
    // The mixed marks may be set only by comparing cells; one left over in a cell's flags would
    // make an option look mixed from the start.
    summary.flags =
        static_cast<uint16_t>(cell.flags & ~(kCellOptionMixed[0] | kCellOptionMixed[1] | kCellOptionMixed[2]));
    return summary;
}

void MarkOptionDifferences(uint16_t flags, uint16_t* summary, const uint16_t* bits, const uint16_t* mixed, int n) {
    // The summary keeps the first cell's option bits and only gains marks, so an option once mixed
    // stays mixed even if later cells match the first.
    for (int i = 0; i < n; ++i)
        if ((flags & bits[i]) != (*summary & bits[i])) *summary |= mixed[i];
}

// The options of the summary that are not mixed into the flags.
uint16_t MergeOptions(uint16_t flags, uint16_t summary, const uint16_t* bits, const uint16_t* mixed, int n) {
    for (int i = 0; i < n; ++i) {
        if (summary & mixed[i]) continue;
        // Only this option's bits are replaced; all other flags pass through unchanged.
        flags = static_cast<uint16_t>((flags & ~bits[i]) | (summary & bits[i]));
    }
    return flags;
}

void SummariseCell(Document* document, const TableCell& cell, TableCell* summary, int* first) {
    const TableCell next = CellAsSummary(document, cell);
    if (*first) {
        *summary = next;
        *first = 0;
        return;
    }
    // Borders are compared by pool index, so a difference in a single side makes the whole field
    // mixed. ApplyCellFormatToCell then merges the change into each cell's own record.
    if (summary->borders != next.borders) summary->borders = kFieldMixed;
    if (summary->width != next.width) summary->width = kFieldMixed;
    MarkWordDifferences(reinterpret_cast<const uint16_t*>(next.margins), reinterpret_cast<uint16_t*>(summary->margins),
                        kMarginSides);
    MarkOptionDifferences(next.flags, &summary->flags, kCellOptionBits, kCellOptionMixed, kCellOptionCount);
}

// The rows' cells laid out anew as counts[r] cells each: cells beyond a
// row's old end are copies of its last cell without content. The cell array
// has room for the new total. Rows whose cells move towards the front move
// first, front to back, then the others back to front, so that no cell is
// overwritten before it has moved; new cells are filled in last.
void ResizeRows(Table* table, const int32_t* counts, int32_t newTotal) {
    int32_t oldStart[kMaxTableRows], newStart[kMaxTableRows];
    // Both starts are running sums, which relies on the rows lying in the array one after another
    // without gaps. They are taken before any cellCount changes.
    for (int32_t r = 0, o = 0, n = 0; r < table->rowCount; ++r) {
        oldStart[r] = o;
        newStart[r] = n;
        o += table->rows[r].cellCount;
        n += counts[r];
    }
    TableCell* cells = table->cells;
    const auto move = [&](int32_t r) {
        const int32_t keep = std::min<int32_t>(counts[r], table->rows[r].cellCount);
        std::memmove(cells + newStart[r], cells + oldStart[r], sizeof(TableCell) * keep);
    };
    for (int32_t r = 0; r < table->rowCount; ++r)
        if (newStart[r] <= oldStart[r]) move(r);
    // Three rows going from 2 to 3 cells have their starts moved from 0, 2, 4 to 0, 3, 6. Row 2
    // must leave cell 4 before row 1 is written to cells 3 and 4, hence the order from back to
    // front.
    for (int32_t r = table->rowCount - 1; r >= 0; --r)
        if (newStart[r] > oldStart[r]) move(r);
    for (int32_t r = 0; r < table->rowCount; ++r) {
        const int32_t keep = std::min<int32_t>(counts[r], table->rows[r].cellCount);
        // A row without cells has no last cell to copy, so it gets none; ApplyRowFormat keeps the
        // count of such a row at 0.
        for (int32_t c = keep; c < counts[r] && keep > 0; ++c) {
            TableCell& cell = cells[newStart[r] + c];
            cell = cells[newStart[r] + keep - 1];
            // The copy must not share its content with the cell it came from, or two cells would
            // own the same flow or nested table. The kind is cleared with them so that it does not
            // announce content that is gone.
            cell.flow = nullptr;
            cell.nested = nullptr;
            cell.flags = static_cast<uint16_t>(cell.flags & ~kCellKindMask);
        }
        // Set only here because the moves and keep above still need the old count.
        table->rows[r].cellCount = static_cast<int16_t>(counts[r]);
    }
    table->cellCount = newTotal;
    // The rows' firstCell pointers still refer to the old starts until this call.
    RelinkRowCells(table);
}

// The table the view's selection formats, with the object that holds it
// and the selected range; NULL in form mode or outside a table.
Table* FormattedTable(DocumentView* view, DocObject** object, CellBlock* range) {
    auto* table = static_cast<Table*>(view->currentTable);
    *object = table ? TableOwnerObject(table) : nullptr;
    // The range is filled in only when a table is returned; object may be set even when the result
    // is NULL.
    if (!*object || (view->document->options & kDocFormMode) || table->rowCount < 1) return nullptr;
    GetSelectedCellRange(view, range);
    return table;
}

}  // namespace

int BuildCellFormatSummary(Document* document, Table* table, TableCell* summary, int firstRow, int firstColumn,
                           int lastRow, int lastColumn, int32_t* maxWidth, int* first) {
    // On entry maxWidth is the room for a whole row; on return it is the greatest width that each
    // selected cell can have with every row still fitting.
    const int32_t limit = *maxWidth;
    int32_t smallest = kNoLimit;
    bool any = false;
    for (int32_t r = std::max(firstRow, 0); r <= lastRow && r < table->rowCount; ++r) {
        const TableRow& row = table->rows[r];
        const int32_t last = std::min<int32_t>(lastColumn, row.cellCount - 1);
        if (last < firstColumn) continue;
        int32_t others = 0;
        for (int32_t c = 0; c < row.cellCount; ++c)
            if (c < firstColumn || c > last) others += row.firstCell[c].width;
        // With a limit of 1000 and four cells of 200, of which two are selected, the others take
        // 400 and each selected cell may have (1000 - 400) / 2 = 300. The tightest row decides. A
        // row already too wide gives a negative value, which ends up as 0.
        smallest = std::min(smallest, (limit - others) / (last - firstColumn + 1));
        for (int32_t c = firstColumn; c <= last; ++c) {
            const TableCell& cell = row.firstCell[c];
            any = true;
            if ((cell.flags & kCellKindMask) == kCellNestedTable && cell.nested) {
                // All cells of the nested table join the same summary, with first passed along so
                // that it is started only once. Their room is the holder's width: three nested
                // cells in a holder of 300 allow 100 each. The holder's own look is not
                // summarised.
                int32_t nestedMax = cell.width;
                BuildCellFormatSummary(document, cell.nested, summary, 0, 0, cell.nested->rowCount - 1, kNoLimit,
                                       &nestedMax, first);
                smallest = std::min(smallest, nestedMax);
                continue;
            }
            SummariseCell(document, cell, summary, first);
        }
    }
    *maxWidth = std::max<int32_t>(smallest, 0);
    return any ? 1 : 0;
}

int ApplyCellFormatToCell(Document* document, TableCell* summary, CellBorders* change, TableCell* cell) {
    const int16_t oldBorders = cell->borders;
    int index = cell->borders;
    // There are three cases. With free set, the summary's index is used, or the cell's own if that
    // is mixed. With mixed borders or no summary, the change is merged into the cell's own record.
    // Otherwise the change is a complete record and replaces the cell's.
    if (change->free) {
        if (summary && summary->borders != kFieldMixed) index = summary->borders;
    } else if (!summary || summary->borders == kFieldMixed) {
        index = DeriveCellBorders(document, change, cell->borders);
    } else {
        CellBorders record = *change;
        record.free = 0;
        index = InternCellBorders(document, &record);
        if (index >= 0) {
            // The complete record is interned once: its index goes into the summary and free sends
            // the following cells to the first case. Summary and change are therefore altered by
            // being applied.
            summary->borders = static_cast<int16_t>(index);
            change->free = 1;
        }
    }
    // Left before anything is written, so the cell keeps its borders, width, options and margins.
    if (index < 0) return 0;
    cell->borders = static_cast<int16_t>(index);
    if (summary && summary->width != kFieldMixed) cell->width = summary->width;
    if (summary)
        cell->flags = MergeOptions(cell->flags, summary->flags, kCellOptionBits, kCellOptionMixed, kCellOptionCount);
    // First each margin follows its line, then the margins given in the summary replace it. If a
    // line goes from 2 to 3, a mixed margin of 12 becomes 13 and keeps its distance, while a
    // summary margin of 5 gives 8.
    AdjustCellMargins(document, nullptr, index, cell->margins, oldBorders);
    if (!summary) return 1;
    int16_t lines[kMarginSides];
    CellBorderWidths(document, cell, lines);
    for (int i = 0; i < kMarginSides; ++i)
        if (summary->margins[i] != kFieldMixed) cell->margins[i] = static_cast<int16_t>(summary->margins[i] + lines[i]);
    return 1;
}

int ApplyCellFormat(DocumentView* view, Table* table, TableCell* summary, CellBorders* change, int firstRow,
                    int firstColumn, int lastRow, int lastColumn) {
    Document* document = view->document;
    // A cell whose borders could not be interned keeps its own, the others
    // still change, and the whole is not reported as done.
    int applied = 1;
    for (int32_t r = std::max(firstRow, 0); r <= lastRow && r < table->rowCount; ++r) {
        TableRow& row = table->rows[r];
        for (int32_t c = std::max(firstColumn, 0); c <= lastColumn && c < row.cellCount; ++c) {
            TableCell& cell = row.firstCell[c];
            if (!ApplyCellFormatToCell(document, summary, change, &cell)) applied = 0;
            switch (cell.flags & kCellKindMask) {
                case kCellText:
                    if (!cell.flow) break;
                    SyncCellFlowMargins(&cell);
                    // SyncCellFlowMargins invalidates only when a margin changed, but a new cell
                    // width makes the lines stale as well.
                    InvalidateFlowLayout(cell.flow, nullptr, kInvalidateNoReuse);
                    break;
                case kCellNestedTable:
                    // The holder has taken the format itself by now; here it goes on to every cell
                    // of the nested table, whatever columns were selected outside.
                    if (cell.nested &&
                        !ApplyCellFormat(view, cell.nested, summary, change, 0, 0, cell.nested->rowCount - 1, kNoLimit))
                        return 0;
                    break;
                default:
                    UpdateCellMinHeight(document, table, &cell, r);
                    break;
            }
        }
    }
    return applied;
}

void BuildRowFormatSummary(const Table* table, int firstRow, int lastRow, TableRow* summary) {
    *summary = table->rows[firstRow];
    // Only the option bits are kept; other flags of the first row, mixed marks included, must not
    // pass for a result of the comparison. firstRow has to be an existing row, as it is read
    // without a check.
    summary->flags = static_cast<uint16_t>(summary->flags & (kRowOptionBits[0] | kRowOptionBits[1]));
    for (int32_t r = firstRow + 1; r <= lastRow && r < table->rowCount; ++r) {
        const TableRow& row = table->rows[r];
        if (summary->cellCount != row.cellCount) summary->cellCount = kFieldMixed;
        if (summary->minHeight != row.minHeight) summary->minHeight = kFieldMixed;
        MarkOptionDifferences(row.flags, &summary->flags, kRowOptionBits, kRowOptionMixed, kRowOptionCount);
    }
}

int ApplyRowFormat(Document* document, Table* table, int firstRow, int lastRow, const TableRow& summary) {
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, table->rowCount - 1);
    const bool resize = summary.cellCount != kFieldMixed && summary.cellCount >= 1;
    int32_t counts[kMaxTableRows];
    int64_t total = 0;
    for (int32_t r = 0; r < table->rowCount; ++r) {
        counts[r] = table->rows[r].cellCount;
        // Rows outside the range keep their count, and a row without cells stays empty. Two rows
        // going from 4 to 6 cells in a table of 40 bring the total to 44.
        if (resize && r >= firstRow && r <= lastRow && counts[r] > 0) counts[r] = summary.cellCount;
        total += counts[r];
    }
    // Counted in full width: up to 200 cells in each of up to 1000 rows.
    if (total > kMaxTableCells) return 0;
    // The array has to grow before the cells move, as ResizeRows writes up to the new total.
    // Failure up to here leaves the table unchanged. The array may have moved, so the rows are
    // linked again before firstCell is used.
    if (resize && total > table->cellCount) {
        TableCell* cells = ResizeTableCells(table->cells, static_cast<int32_t>(total));
        if (!cells) return 0;
        table->cells = cells;
        RelinkRowCells(table);
    }
    for (int32_t r = firstRow; r <= lastRow; ++r) {
        TableRow& row = table->rows[r];
        if (summary.minHeight != kFieldMixed) row.minHeight = summary.minHeight;
        row.flags = MergeOptions(row.flags, summary.flags, kRowOptionBits, kRowOptionMixed, kRowOptionCount);
        if (!resize) continue;
        // The surplus cells give up their content now, while firstCell still finds them;
        // ResizeRows then overwrites or drops them without freeing.
        for (int32_t c = counts[r]; c < row.cellCount; ++c) FreeCellContent(&row.firstCell[c]);
    }
    if (!resize) return 1;
    const int32_t oldTotal = table->cellCount;
    ResizeRows(table, counts, static_cast<int32_t>(total));
    if (total < oldTotal) {
        // Shrinking comes after the move, when the cells past the new total are no longer needed.
        // If it fails the larger array simply stays. At least one cell is asked for, so the size
        // is never zero.
        if (TableCell* cells = ResizeTableCells(table->cells, std::max<int32_t>(static_cast<int32_t>(total), 1)))
            table->cells = cells;
        RelinkRowCells(table);
    }
    MarkDocumentChanged(document);
    return 1;
}

int CellFormatCommand(DocumentView* view, int) {
    Document* document = view->document;
    DocObject* object = nullptr;
    CellBlock range;
    Table* table = FormattedTable(view, &object, &range);
    if (!table) return 0;
    int32_t maxWidth = 0;
    int row = 0, column = 0;
    // A nested table may be as wide as the cell that holds it. Any other has the room from its
    // row's left offset to the right edge of the frame on the page where the first selected row
    // stands.
    if (table->ownerKind == kTableOwnedByCell) {
        auto* parent = static_cast<Table*>(table->owner);
        const TableCell* holder = parent ? FindCellOfContent(parent, table, &row, &column) : nullptr;
        if (!holder) return 0;
        maxWidth = holder->width;
    } else {
        const TextFlow* main = document->mainFlow;
        const TableRow& first = table->rows[std::clamp(range.firstRow, 0, table->rowCount - 1)];
        // The page index is only part of pageColumn, hence the mask; the clamp keeps it within the
        // pages that the main flow has.
        const int page = std::clamp<int>(first.pageColumn & kLinePageIndexMask, 0, std::max(main->pageCount - 1, 0));
        maxWidth = main->pageRecords[page].rect[2] - first.xOffset;
    }
    TableCell summary{};
    int firstCell = 1;
    if (!BuildCellFormatSummary(document, table, &summary, range.firstRow, range.firstColumn, range.lastRow,
                                range.lastColumn, &maxWidth, &firstCell))
        return 0;
    CellBorders change{};
    const int confirmed = EditCellFormat(document, view, &summary, &change, maxWidth);
    if (!confirmed) return 0;
    if (!ApplySelectedCellFormat(view, &summary, &change)) ShowErrorBox(view->window, kTextNotEnoughMemory);
    return confirmed;
}

int ApplySelectedCellFormat(DocumentView* view, TableCell* summary, CellBorders* change) {
    Document* document = view->document;
    DocObject* object = nullptr;
    CellBlock range;
    Table* table = FormattedTable(view, &object, &range);
    if (!table || !SaveTableObjectUndo(view, table, kUndoTypeCellFormat)) return 0;
    const int applied = ApplyCellFormat(view, table, summary, change, range.firstRow, range.firstColumn, range.lastRow,
                                        range.lastColumn);
    // Marked even if applied is 0, because other cells may have changed before or after the one
    // that failed.
    MarkDocumentChanged(document);
    // The changed cells' texts are stale already; the others keep their lines
    // (laying out all of a long table's cells again would queue every flow).
    FormatTableCells(static_cast<TableObject*>(object)->table, view, false);
    RelayoutTableOwner(document, static_cast<TableObject*>(object)->table, 0);
    return applied;
}

int RowFormatCommand(DocumentView* view, int) {
    Document* document = view->document;
    DocObject* object = nullptr;
    CellBlock range;
    Table* table = FormattedTable(view, &object, &range);
    if (!table) return 0;
    // The clamps give BuildRowFormatSummary the existing first row it needs and keep lastRow from
    // lying before it.
    const int firstRow = std::clamp(range.firstRow, 0, table->rowCount - 1);
    const int lastRow = std::clamp(range.lastRow, firstRow, table->rowCount - 1);
    TableRow summary{};
    BuildRowFormatSummary(table, firstRow, lastRow, &summary);
    EnterCell(view, table, view->cellRow, 0, kCellRight);
    // A row format covers all cells of its rows, so the selection is widened to whole rows before
    // the dialog opens.
    SelectRows(view, firstRow, lastRow);
    int outerRow = 0, outerColumn = 0;
    Table* outer = OutermostTable(table, &outerRow, &outerColumn);
    if (!outer) return 0;
    if (outer != table) {
        const uint16_t outerFlags = outer->rows[outerRow].flags;
        // For a nested table the option values come from the row of the outermost table that
        // contains it; marks for options that differ among the nested rows remain.
        summary.flags = MergeOptions(summary.flags, outerFlags, kRowOptionBits, kRowOptionMixed, kRowOptionCount);
    }
    int32_t maxCells = kMaxRowFormatCells;
    const int32_t right = document->mainFlow->pageRecords[0].rect[2];
    for (int32_t r = firstRow; r <= lastRow; ++r) {
        const TableRow& row = table->rows[r];
        if (row.cellCount < 1) continue;
        const TableCell& last = row.firstCell[row.cellCount - 1];
        // A cell of no width would give room for any number of cells.
        const int32_t width = std::max<int32_t>(last.width, 1);
        // Counts how many more cells as wide as the last one fit up to the right edge. Three cells
        // ending at 700, the last 100 wide, with the edge at 1000 allow 3 + 300 / 100 = 6. The row
        // with the least room decides, and the result is never below 1.
        maxCells = std::min(maxCells, row.cellCount + (right - (last.x + last.width)) / width);
    }
    maxCells = std::max(maxCells, 1);
    const int confirmed = EditRowFormat(view, &summary, maxCells, (object->flags & kObjectInline) ? 1 : 0);
    if (!confirmed) return 0;
    // Checked before the undo step is recorded, so that a refusal leaves neither a step nor a
    // change. ApplyRowFormat tests the limit again for itself.
    if (summary.cellCount != kFieldMixed) {
        int64_t total = table->cellCount;
        for (int32_t r = firstRow; r <= lastRow; ++r) total += summary.cellCount - table->rows[r].cellCount;
        if (total > kMaxTableCells) {
            ShowErrorBox(view->window, kTextTableTooLarge);
            return 0;
        }
    }
    if (!SaveTableObjectUndo(view, table, kUndoTypeRowFormat)) return confirmed;
    // Cells a row loses take their flows with them, the cursor's among them.
    view->currentFlow = nullptr;
    if (!ApplyRowFormat(document, table, firstRow, lastRow, summary)) {
        // The current flow was cleared above, so the cursor has to be put into a cell on this path
        // too.
        EnterCell(view, table, firstRow, 0, kCellRight);
        return 0;
    }
    // Cells added by ResizeRows come without a flow, so the flow of each cell in these rows is
    // requested before the cursor enters and the layout runs.
    for (int32_t r = firstRow; r <= lastRow; ++r)
        for (int c = 0; c < table->rows[r].cellCount; ++c) GetCellFlow(document, view, table, r, c, 0);
    EnterCell(view, table, firstRow, 0, kCellRight);
    SelectRows(view, firstRow, lastRow);
    MarkDocumentChanged(document);
    // Unlike after a cell format, all cells are laid out again here.
    FormatTableCells(static_cast<TableObject*>(object)->table, view, true);
    RelayoutTableOwner(document, static_cast<TableObject*>(object)->table, 0);
    return confirmed;
}
