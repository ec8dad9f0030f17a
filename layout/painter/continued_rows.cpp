/*
 * Draws the later parts of table rows that break over blocks. The entry point collects the row
 * parts that fall on one block and draws them in turn, stopping at the first result other than
 * kPaintDone. A part is drawn by moving the logical origin to its place, repeating the header rows
 * above it, and handing the border code a temporary table with a single row. The cell texts then
 * come from DrawFlowBlock, which in turn calls this code before it draws a block's own lines.
 */
#include "layout/painter/continued_rows.h"

#include <algorithm>

#include "document/model/document.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "layout/formatter/object_layout.h"
#include "layout/painter/display_options.h"
#include "layout/painter/line_drawing.h"
#include "layout/painter/object_drawing.h"
#include "layout/painter/paint_flags.h"
#include "layout/painter/view_painter.h"
#include "platform/drawing/drawing_context.h"
#include "tables/layout/row_splitting.h"
#include "tables/model/cell_selection.h"
#include "tables/model/table.h"

namespace {

// Draws one part of a row that goes on: the header rows above it and the
// row's cells, borders and all, with their text blocks of that part.
int DrawRowPart(Document* document, DocumentView* view, int page, const PageRecord& block, const ContinuedRowPart& at,
                DrawingContext* context, int flags) {
    Table* table = at.table;
    const int r = at.row, part = at.part;
    RowPart area{};
    // A part without an area counts as drawn, so the caller's loop goes on to the next part.
    if (!RowPartArea(table, r, part, &area)) return kPaintDone;
    const TableRow& row = table->rows[r];
    const int32_t columnHeight = block.rect[3] - block.rect[1] - block.insets[1] - block.insets[3];
    const int32_t headerSpace = ContinuationHeaderSpace(table, r, columnHeight);
    const int printing = (flags & kDrawPrinting) ? 1 : 0;
    POINT origin;
    // The origin first goes to the top of the repeated headers, and further down by headerSpace
    // after them. With area.top 1000 and headerSpace 300 the headers start at 700 and the part at
    // 1000.
    OffsetLogicalOrigin(context, -(row.xOffset + area.shift), -(area.top - headerSpace), &origin);
    int result = kPaintDone;
    if (headerSpace > 0) {
        int32_t headerHeight = 0;
        const int headers = HeaderRowCount(table, &headerHeight);
        result = DrawTableRows(view, table, page, 0, headers, context, flags | kDrawRepeatedRows, true);
    }
    OffsetLogicalOrigin(context, 0, -headerSpace, nullptr);
    // The row's part here, borders and all: a row of its own, as high as the part.
    TableRow partRow = row;
    partRow.flags = static_cast<uint16_t>(partRow.flags | kRowExactHeight);
    partRow.minHeight = static_cast<int16_t>(std::max<int32_t>(area.height, 0));
    partRow.continuedParts = 0;
    Table partTable = *table;
    partTable.rows = &partRow;
    partTable.rowCount = 1;
    if (!printing && (TheDisplayOptions()->viewOptions & kViewGridLines))
        DrawTableGridLines(document, context, &partTable, 0, 1);
    DrawCellBorders(document, context, &partTable, 0, 1, printing);
    for (int c = 0; c < row.cellCount && result == kPaintDone; ++c) {
        TableCell& cell = row.firstCell[c];
        // A cell that ended in an earlier part has no text here: for part 2, a cell with one
        // continued part is skipped, though the borders above already include it.
        if (CellContinuedParts(cell) < part) continue;
        POINT cellOrigin;
        OffsetLogicalOrigin(context, -(cell.x - row.xOffset), 0, &cellOrigin);
        const int drawn = DrawFlowBlock(cell.flow, view, page, part, context, nullptr, nullptr, flags);
        SetContextLogicalOrigin(context, cellOrigin.x, cellOrigin.y, nullptr);
        // kPaintNothing from one cell does not stop the others.
        if (drawn != kPaintDone && drawn != kPaintNothing) result = drawn;
    }
    // The block of selected cells goes on over the row's part too.
    if (result == kPaintDone) InvertSelectedCells(view, table, &partTable, r, 1, context, flags);
    SetContextLogicalOrigin(context, origin.x, origin.y, nullptr);
    return result;
}

}  // namespace

int DrawContinuedTableRows(TextFlow* text, DocumentView* view, int page, int pageRecordIndex, DrawingContext* context,
                           int flags) {
    ContinuedRowPart parts[kMaxPartsOnBlock];
    const int count = ContinuedRowsOnBlock(text->document, text, pageRecordIndex, parts, kMaxPartsOnBlock);
    // With no parts the result stays kPaintDone, which DrawFlowBlock takes as leave to draw its
    // own lines.
    int result = kPaintDone;
    for (int i = 0; i < count && result == kPaintDone; ++i)
        result = DrawRowPart(text->document, view, page, text->pageRecords[pageRecordIndex], parts[i], context, flags);
    return result;
}
