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
#include "tables/tables.h"

int DrawContinuedTableRow(TextFlow* main, DocumentView* view, int page, int pageRecordIndex, DrawingContext* context,
                          int flags) {
    Document* document = main->document;
    const PageRecord& block = main->pageRecords[pageRecordIndex];
    int r = 0, part = 0;
    DocObject* object = nullptr;
    Table* table = ContinuedRowOnBlock(document, main, pageRecordIndex, &r, &part, &object);
    int32_t top = 0, height = 0;
    if (!table || !RowPartArea(table, r, part, &top, &height)) return kPaintDone;
    const TableRow& row = table->rows[r];
    const int32_t columnHeight = block.rect[3] - block.rect[1] - block.insets[1] - block.insets[3];
    const int32_t headerSpace = ContinuationHeaderSpace(table, r, columnHeight);
    const int printing = (flags & kDrawPrinting) ? 1 : 0;
    POINT origin;
    OffsetLogicalOrigin(context, -row.xOffset, -(top - headerSpace), &origin);
    int result = kPaintDone;
    if (headerSpace > 0) {
        int32_t headerHeight = 0;
        const int headers = HeaderRowCount(table, &headerHeight);
        result = DrawTableRows(view, table, page, 0, headers, context, flags | kDrawRepeatedRows, true);
    }
    OffsetLogicalOrigin(context, 0, -headerSpace, nullptr);
    // The row's part on this page, borders and all: a row of its own, as high as the part.
    TableRow partRow = row;
    partRow.flags = static_cast<uint16_t>(partRow.flags | kRowExactHeight);
    partRow.minHeight = static_cast<int16_t>(std::max<int32_t>(height, 0));
    partRow.continuedParts = 0;
    Table partTable = *table;
    partTable.rows = &partRow;
    partTable.rowCount = 1;
    if (!printing && (TheDisplayOptions()->viewOptions & kViewGridLines))
        DrawTableGridLines(document, context, &partTable, 0, 1);
    DrawCellBorders(document, context, &partTable, 0, 1, printing);
    for (int c = 0; c < row.cellCount && result == kPaintDone; ++c) {
        TableCell& cell = row.firstCell[c];
        if (CellContinuedParts(cell) < part) continue;
        POINT cellOrigin;
        OffsetLogicalOrigin(context, -(cell.x - row.xOffset), 0, &cellOrigin);
        const int drawn = DrawFlowBlock(cell.flow, view, page, part, context, nullptr, nullptr, flags);
        SetContextLogicalOrigin(context, cellOrigin.x, cellOrigin.y, nullptr);
        if (drawn != kPaintDone && drawn != kPaintNothing) result = drawn;
    }
    // The block of selected cells goes on over the row's part too.
    if (result == kPaintDone) InvertSelectedCells(view, table, &partTable, r, 1, context, flags);
    SetContextLogicalOrigin(context, origin.x, origin.y, nullptr);
    return result;
}
