#include "tables/model/cell_selection.h"

#include <algorithm>

#include "platform/drawing/drawing_context.h"
#include "tables/model/table.h"

int32_t TableRowHeight(const TableRow& row) {
    if (row.flags & kRowExactHeight) return row.minHeight;
    // Its cells' heights are those on the last page the row goes on to.
    if (row.continuedParts > 0) return row.height;
    int32_t height = row.minHeight;
    for (int c = 0; c < row.cellCount; ++c) height = std::max<int32_t>(height, row.firstCell[c].height);
    return height;
}

int HeaderRowCount(const Table* table, int32_t* height) {
    int count = 0;
    *height = 0;
    while (count < table->rowCount && (table->rows[count].flags & kRowHeader))
        *height += TableRowHeight(table->rows[count++]);
    return count;
}

// The rows are measured from the row at the context's origin: a table in the
// text is drawn a row at a time, and counting from the first row of its part
// put the highlight of a row over the rows below it.
int InvertCellRange(DrawingContext* context, DocumentView*, Table* table, int firstRow, int firstColumn, int lastRow,
                    int lastColumn, int originRow) {
    if (firstRow > lastRow) std::swap(firstRow, lastRow);
    if (firstColumn > lastColumn) std::swap(firstColumn, lastColumn);
    if (originRow < 0 || originRow > firstRow) return 0;
    int inverted = 0;
    int32_t y = 0;
    for (int r = originRow; r < table->rowCount && r <= lastRow; ++r) {
        const TableRow& row = table->rows[r];
        const int32_t height = TableRowHeight(row);
        for (int c = std::max(firstColumn, 0); r >= firstRow && c <= lastColumn && c < row.cellCount; ++c) {
            const TableCell& cell = row.firstCell[c];
            const RECT box = {cell.x - row.xOffset, y, cell.x - row.xOffset + cell.width, y + height};
            InvertRectangle(context, &box);
            inverted = 1;
        }
        y += height;
    }
    return inverted;
}
