/*
 * Moves one vertical table border with the pen. StartColumnDrag finds the border, its rows and its
 * limits and stores them in the single static state; TrackColumnDrag moves the line, and
 * FinishColumnDrag erases it, keeps an undo step and changes the widths. Tracking and finishing do
 * nothing unless a start has set the active flag. The line is drawn by inversion, so each drawing
 * has to be matched by a second one at the same x, which lineShown keeps track of. Positions are
 * held against the grabbed row's x offset and converted for rows with another offset.
 */
#include "tables/interface/column_drag.h"

#include <algorithm>

#include "document/apply/format_sync.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "layout/formatter/object_layout.h"
#include "layout/painter/view_painter.h"
#include "platform/drawing/drawing_context.h"
#include "platform/windows/busy_state.h"
#include "resources/resource_ids.h"
#include "tables/interface/cell_blocks.h"
#include "tables/layout/cell_hit_testing.h"
#include "tables/layout/row_splitting.h"
#include "tables/layout/table_layout.h"
#include "tables/model/cell_selection.h"
#include "tables/model/table.h"
#include "views/cursor/cursor_state.h"
#include "views/cursor/selection.h"
#include "views/input/hit_testing.h"
#include "views/input/pen_pointer.h"
#include "views/window/view_context.h"

namespace {

constexpr int32_t kUndoTypeResizeCells = 68;
// The drag line's width in device pixels.
constexpr int32_t kLineWidth = 2;

int RowPage(const TableRow& row) { return row.pageColumn & kLinePageIndexMask; }

// The x of border i in the row: cell i-1's right edge, for border 0 cell 0's left edge.
int32_t BorderEdge(const TableRow& row, int border) {
    if (border == 0) return row.firstCell[0].x;
    const TableCell& left = row.firstCell[border - 1];
    return left.x + left.width;
}

// A row of three cells has borders 0 to 3, the last being the right edge of cell 2. An empty row
// has none, which keeps BorderEdge from reading a first cell that does not exist.
bool RowHasBorder(const TableRow& row, int border) { return row.cellCount > 0 && border <= row.cellCount; }

// Clamped before it is narrowed: 40000 becomes 32767 and not a negative width.
int16_t Width16(int32_t width) { return static_cast<int16_t>(std::clamp<int32_t>(width, 0, 32767)); }

// The window point in the coordinates of the block that holds the rows of
// the view's current table; the page is the one under the point unless given.
// A point on the rest of a split row is not moved onto the row.
bool BlockPoint(Document* document, DocumentView* view, int32_t* x, int32_t* y, int* page, int* block) {
    // x and y are converted in place, so after a result of false they may be window, page or block
    // coordinates and must not be used.
    if (!AcquireViewDC(view)) return false;
    if (*page < 0) *page = PageAtWindowY(view, *y);
    WindowToPagePoint(document->mainFlow, view, *page, x, y);
    ReleaseViewDC(view);
    return TableHolderPointOfPagePoint(view, x, y, *page, block) != 0;
}

// The cell of the parent table that holds the nested table; NULL for a table that is not nested.
const TableCell* HoldingCell(const Table* table) {
    // The owner is a Table only for this owner kind, so the kind is checked before the cast below.
    if (table->ownerKind != kTableOwnedByCell || !table->owner) return nullptr;
    int row = 0, column = 0;
    return FindCellOfContent(static_cast<Table*>(table->owner), table, &row, &column);
}

// The limit functions work relative to each row's x offset. Adding the grabbed row's offset makes
// the results comparable with drag->x.
void ComputeLimits(const Table* table, ColumnDragState* drag, int32_t rightStart) {
    drag->leftLimit = BorderLeftLimit(table, drag->border, drag->firstRow, drag->lastRow, 0) + drag->rowXOffset;
    drag->rightLimit =
        BorderRightLimit(table, drag->border, drag->firstRow, drag->lastRow, rightStart) + drag->rowXOffset;
}

}  // namespace

ColumnDragState& TheColumnDrag() {
    static ColumnDragState state{};
    return state;
}

// Looks at neighbouring rows until one lacks the border or has it elsewhere, and returns row
// itself if the first neighbour already differs. The match is exact: borderX 600 at offset 100 is
// 500 relative, so a row with offset 40 must have its edge at 540.
int FindBorderRun(const Table* table, int row, int border, int32_t borderX, int step, int32_t rowXOffset) {
    const int32_t relative = borderX - rowXOffset;
    for (int next = row + step; next >= 0 && next < table->rowCount; next += step) {
        const TableRow& record = table->rows[next];
        if (!RowHasBorder(record, border) || BorderEdge(record, border) - record.xOffset != relative) break;
        row = next;
    }
    return row;
}

// The row whose left cell starts farthest right decides: relative starts of 200 and 350 give 350.
// Border 0 has no cell on its left and keeps start.
int32_t BorderLeftLimit(const Table* table, int border, int firstRow, int lastRow, int32_t start) {
    if (border <= 0) return start;
    for (int r = std::max(firstRow, 0); r <= lastRow && r < table->rowCount; ++r) {
        const TableRow& record = table->rows[r];
        // Rows too short to have a cell left of the border set no limit.
        if (border - 1 < record.cellCount)
            start = std::max<int32_t>(start, record.firstCell[border - 1].x - record.xOffset);
    }
    return start;
}

int32_t BorderRightLimit(const Table* table, int border, int firstRow, int lastRow, int32_t start) {
    for (int r = std::max(firstRow, 0); r <= lastRow && r < table->rowCount; ++r) {
        const TableRow& record = table->rows[r];
        // At a row's outer right border there is no cell to the right, so start alone limits the
        // movement there.
        if (border < record.cellCount) {
            const TableCell& right = record.firstCell[border];
            start = std::min<int32_t>(start, right.x + right.width - record.xOffset);
        }
    }
    return start;
}

int StartColumnDrag(Document* document, DocumentView* view, DocObject* tableObject, int32_t x, int32_t y) {
    ColumnDragState& drag = TheColumnDrag();
    // Cleared before anything can fail, so that a refused start leaves no earlier drag active.
    drag = ColumnDragState{};
    if (!tableObject || tableObject->kind != kObjectTable) return 0;
    // Page -1 asks BlockPoint for the page under the pen.
    int page = -1, block = 0;
    if (!BlockPoint(document, view, &x, &y, &page, &block)) return 0;
    Table* outer = static_cast<TableObject*>(tableObject)->table;
    // Pressed on the rest of a split row, the pen goes on by that part.
    const int32_t penX = x;
    PointOntoRowOfPart(outer, &x, &y, &block);
    int row = 0, column = 0;
    Table* table = TableCellAtPoint(outer, x, y, block, &row, &column, 1);
    if (!table || table->rows[row].cellCount <= 0) return 0;
    int border = 0;
    const TableCell* holder = nullptr;
    // Climbs from the innermost cell outwards for as long as the chosen border belongs to the
    // parent. After each step row and column name the parent's cell, and the same x picks one of
    // that cell's borders.
    for (int depth = 0;; ++depth) {
        const TableRow& record = table->rows[row];
        const TableCell& cell = record.firstCell[column];
        // The nearer half decides: in a cell at x 100 with width 200, x 199 takes the left border
        // and x 200 the right one.
        border = x < cell.x + cell.width / 2 ? column : column + 1;
        holder = HoldingCell(table);
        if (!holder || depth >= kMaxTableNesting) break;
        // A nested table's outer border at its parent cell's edge is the parent's.
        const TableCell& last = record.firstCell[record.cellCount - 1];
        // Border 0 is passed to the parent in any case, the right outer border only if the table
        // reaches the right edge of its holding cell.
        if (border != 0 && !(border == record.cellCount && last.x + last.width >= holder->x + holder->width)) break;
        auto* parent = static_cast<Table*>(table->owner);
        if (!FindCellOfContent(parent, table, &row, &column)) return 0;
        table = parent;
    }
    const TableRow& grabbed = table->rows[row];
    drag.table = table;
    drag.border = static_cast<int16_t>(border);
    drag.rowXOffset = grabbed.xOffset;
    drag.grabbedPage = static_cast<int16_t>(page);
    // Later pen positions lose this shift, so that a drag begun on a continued part still measures
    // against the row itself.
    drag.partShift = penX - x;
    const int32_t borderX = BorderEdge(grabbed, border);
    // The right edge of the page's text, or of the parent cell for a nested table's own outer border.
    const TextFlow* main = document->mainFlow;
    // The row's page index is forced into the existing pages before it selects a page record.
    const int rectPage = std::clamp<int>(RowPage(grabbed), 0, std::max(main->pageCount - 1, 0));
    int32_t rightStart = main->pageRecords ? main->pageRecords[rectPage].rect[2] : 32767;
    if (holder && border == grabbed.cellCount) rightStart = holder->x + holder->width;
    // BorderRightLimit compares offsets within a row, so the starting edge has to be relative too.
    rightStart -= drag.rowXOffset;
    // A border inside the selected block moves in the block's rows only.
    bool fromBlock = false;
    if (view->selectionKind == kSelectionCells && view->currentTable == table) {
        const int top = std::min(view->cellRow, view->cellEndRow), bottom = std::max(view->cellRow, view->cellEndRow);
        const int left = std::min(view->cellColumn, view->cellEndColumn);
        const int right = std::max(view->cellColumn, view->cellEndColumn);
        // A block of columns 2 to 4 has borders 2 to 5, hence the one added on the right.
        if (row >= top && row <= bottom && border >= left && border <= right + 1) {
            drag.firstRow = static_cast<int16_t>(std::max(top, 0));
            drag.lastRow = static_cast<int16_t>(std::min(bottom, table->rowCount - 1));
            fromBlock = true;
            ComputeLimits(table, &drag, rightStart);
        }
    }
    // Without a usable block, or when its rows leave no room between the limits, the drag takes
    // the unbroken run of rows in which the border stands at the same x.
    if (!fromBlock || drag.leftLimit >= drag.rightLimit) {
        drag.firstRow = static_cast<int16_t>(FindBorderRun(table, row, border, borderX, -1, drag.rowXOffset));
        drag.lastRow = static_cast<int16_t>(FindBorderRun(table, row, border, borderX, 1, drag.rowXOffset));
        ComputeLimits(table, &drag, rightStart);
    }
    // The upper bound is raised to the left limit if need be, because std::clamp requires bounds
    // in order.
    drag.x = std::clamp(x, drag.leftLimit, std::max(drag.leftLimit, drag.rightLimit));
    drag.active = 1;
    DrawColumnDragLine(view, table, drag, drag.rowXOffset);
    drag.lineShown = 1;
    return 1;
}

int TrackColumnDrag(Document* document, DocumentView* view, DocObject*, int32_t x, int32_t y, int final) {
    ColumnDragState& drag = TheColumnDrag();
    if (!drag.active) return 1;
    // Erased while drag.x still holds the old place; inverting at the new x would leave the old
    // line standing and add another.
    if (drag.lineShown) DrawColumnDragLine(view, drag.table, drag, drag.rowXOffset);
    drag.lineShown = 0;
    // The grabbed page is kept even when the pen moves over another one, so that x stays in the
    // coordinates the limits were computed in.
    int page = drag.grabbedPage, block = 0;
    // If the point cannot be converted, drag.x keeps its last value.
    if (BlockPoint(document, view, &x, &y, &page, &block))
        drag.x = std::clamp(x - drag.partShift, drag.leftLimit, std::max(drag.leftLimit, drag.rightLimit));
    if (final) return 1;
    DrawColumnDragLine(view, drag.table, drag, drag.rowXOffset);
    drag.lineShown = 1;
    return 1;
}

int FinishColumnDrag(Document* document, DocumentView* view, DocObject* tableObject, int32_t x, int32_t y) {
    ColumnDragState& drag = TheColumnDrag();
    if (!drag.active) return 0;
    // The line goes before the layout changes, since afterwards the rows may stand elsewhere and a
    // second inversion would miss it.
    TrackColumnDrag(document, view, tableObject, x, y, 1);
    // Cleared before the steps that can fail, so that the drag is over whichever way this returns.
    drag.active = 0;
    Table* table = drag.table;
    if (!SaveTableObjectUndo(view, table, kUndoTypeResizeCells)) return 0;
    if (!ApplyColumnBorder(document, tableObject, table, drag.border, drag.firstRow, drag.lastRow, drag.x,
                           drag.rowXOffset))
        return 0;
    SetBusyState(view->window, kTextFormatting);
    // Only the cells whose widths changed lay their text out again.
    if (auto* owner = static_cast<TableObject*>(TableOwnerObject(table))) FormatTableCells(owner->table, view, false);
    SetBusyState(nullptr, 0);
    MarkDocumentChanged(document);
    RequestParaFormatSync(view);
    return 1;
}

int ApplyColumnBorder(Document* document, DocObject*, Table* table, int border, int firstRow, int lastRow, int32_t x,
                      int32_t rowXOffset) {
    if (!table || !TableOwnerObject(table)) return 0;
    // A nested table keeps inside its parent cell's text.
    int32_t nestedRight = INT32_MAX;
    if (const TableCell* holder = HoldingCell(table)) nestedRight = holder->x + holder->width - holder->margins[2];
    for (int r = std::max(firstRow, 0); r <= lastRow && r < table->rowCount; ++r) {
        TableRow& record = table->rows[r];
        if (!RowHasBorder(record, border)) continue;
        // The border is carried over to this row's offset: x 1300 against offset 100 becomes 1240
        // in a row with offset 40.
        const int32_t newX = std::min(x - rowXOffset + record.xOffset, nestedRight);
        if (border == 0) {
            TableCell& first = record.firstCell[0];
            // The right edge is the fixed side: a cell at 100 with width 500 and the border at 300
            // gets 300. At 550 only 50 would remain, so it gets 150.
            first.width = Width16(std::max(first.x + first.width - newX, kMinDraggedCellWidth));
            first.flags |= kCellResized;
            continue;
        }
        TableCell& left = record.firstCell[border - 1];
        // The sum of both widths is what the two cells share out between them, so cells further
        // right are not pushed along. At the outer border only the left cell counts.
        const int32_t total = left.width + (border < record.cellCount ? record.firstCell[border].width : 0);
        left.width = Width16(std::max(newX - left.x, kMinDraggedCellWidth));
        left.flags |= kCellResized;
        if (border >= record.cellCount) continue;
        TableCell& right = record.firstCell[border];
        right.flags |= kCellResized;
        int32_t rest = total - left.width;
        // With a total of 500 and a left width of 400, the right cell would get 100; it is raised
        // to 150 and the left one cut to 350.
        if (rest < kMinDraggedCellWidth) {
            rest = kMinDraggedCellWidth;
            left.width = Width16(total - kMinDraggedCellWidth);
        }
        right.width = Width16(rest);
    }
    return RelayoutTableOwner(document, table, std::max(firstRow, 0));
}

int DrawColumnDragLine(DocumentView* view, Table* table, const ColumnDragState& drag, int32_t rowXOffset) {
    const DocObject* object = TableOwnerObject(table);
    if (!object) return 1;
    // The rows of a table in the main text or in frames stand where their lines put them.
    TextFlow* text = object->anchorFlow ? object->anchorFlow : view->document->mainFlow;
    if (text != view->document->mainFlow && (text->flags & kFlowKindMask) != kFlowFrame) return 1;
    DrawingContext* context = AcquireViewDC(view);
    if (!context) return 1;
    // Drawing a bar sets the transform of its block; the restore at the end undoes these.
    SaveContextState(context);
    // One bar for each run of rows, and of the parts of split rows, that stand
    // one below the other in one block at one x offset.
    int barBlock = -1;
    int32_t barLeft = 0, barTop = 0, barBottom = 0;
    const auto drawBar = [&] {
        // Block -1 means that no run has been collected yet, so the first call draws nothing.
        if (barBlock < 0 || !SetFrameTransform(text, view, barBlock, context)) return;
        // At least one logical unit, so that the line does not vanish when the device width rounds
        // to 0.
        const int32_t width = std::max<int32_t>(DeviceLengthToLogicalX(context, kLineWidth), 1);
        // Centred on the border: row left 40, drag.x 700 against offset 100 and width 10 give 635.
        const int32_t lineX = barLeft + (drag.x - rowXOffset) - width / 2;
        const RECT bar = {lineX, barTop, lineX + width, barBottom};
        InvertRectangle(context, &bar);
    };
    const int last = std::min<int>(drag.lastRow, table->rowCount - 1);
    for (int r = std::max<int>(drag.firstRow, 0); r <= last; ++r) {
        // Part 0 is the row itself, so a row with two continued parts takes three passes.
        for (int part = 0; part <= table->rows[r].continuedParts; ++part) {
            RowPart area{};
            if (!RowOrPartArea(table, r, part, &area)) break;
            const int32_t left = table->rows[r].xOffset + area.shift;
            // Rows in line only lengthen the bar: one from 100 to 150 and one from 150 to 210 give
            // a single bar from 100 to 210.
            if (area.block == barBlock && left == barLeft) {
                barBottom = area.top + area.height;
                continue;
            }
            drawBar();
            barBlock = area.block;
            barLeft = left;
            barTop = area.top;
            barBottom = area.top + area.height;
        }
    }
    // The last run is still open when the loop ends.
    drawBar();
    RestoreContextState(context, -1);
    ReleaseViewDC(view);
    return 1;
}
