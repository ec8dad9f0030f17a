// Interim service: the table records that RTF reads into and writes from, until tables are built.
#include "tables/table.h"

#include <algorithm>

#include "base/memory/pool.h"

#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"

Table* CreateTable(Document* document, int rows, int cells) {
    // Each row gets at least one cell, so fewer cells than rows is refused.
    if (rows < 1 || cells < rows) return nullptr;
    auto* table = static_cast<Table*>(DocumentAlloc(document, sizeof(Table)));
    if (!table) return nullptr;
    table->rows = static_cast<TableRow*>(DocumentAlloc(document, sizeof(TableRow) * rows));
    table->cells = static_cast<TableCell*>(DocumentAlloc(document, sizeof(TableCell) * cells));
    if (!table->rows || !table->cells) {
        FreeTable(table);
        return nullptr;
    }
    table->rowCount = rows;
    table->cellCount = cells;
    // The remainder goes to the first rows, one cell each: 7 cells in 3 rows give 3, 2 and 2.
    for (int r = 0; r < rows; ++r) table->rows[r].cellCount = static_cast<int16_t>(cells / rows + (r < cells % rows));
    // Linking adds up the cell counts, so these have to be set first.
    LinkTableRows(table);
    return table;
}

void InitTableCell(TableCell* cell, int16_t width, int16_t height, const int16_t* margins) {
    *cell = TableCell{};
    cell->width = width;
    cell->height = height;
    for (int i = 0; i < 4; ++i) cell->margins[i] = margins ? margins[i] : kDefaultCellMargin;
}

// Nested tables are freed by recursion. The contents go before the arrays, because the cells hold
// the only pointers used here to reach them.
void FreeTable(Table* table) {
    if (!table) return;
    for (int c = 0; c < table->cellCount && table->cells; ++c) {
        TableCell& cell = table->cells[c];
        if (cell.flow) FreeTextFlow(cell.flow);
        if (cell.nested) FreeTable(cell.nested);
    }
    if (table->cells) PoolFree(table->cells);
    if (table->rows) PoolFree(table->rows);
    PoolFree(table);
}

void LinkTableRows(Table* table) {
    int first = 0;
    for (int r = 0; r < table->rowCount; ++r) {
        // A row starts where the counts before it end: counts 3, 2, 2 start at cells 0, 3 and 5.
        // The start is held to the last cell, so a row without cells at the end still points into
        // the array.
        table->rows[r].firstCell = table->cells + std::min(first, std::max(table->cellCount - 1, 0));
        first += table->rows[r].cellCount;
    }
}

int FillTableRowAnchors(Paragraph* paragraph, DocObject* tableObject, int rowCount) {
    const int length = rowCount * kAnchorCodeLength;
    // Unlike a paragraph emptied on purpose, a count of 0 is refused here and leaves the text as
    // it was.
    if (rowCount < 1 || length > kMaxParagraphLength) return 0;
    if (!SetParagraphTextLength(paragraph, static_cast<uint16_t>(length))) return 0;
    Document* document = nullptr;
    if (tableObject->anchorFlow) document = tableObject->anchorFlow->document;
    if (!document) return 0;
    char* out = paragraph->text;
    for (int r = 0; r < rowCount; ++r) out = WriteObjectAnchor(document, static_cast<uint16_t>(r), tableObject, out);
    *out = 0;
    return 1;
}

// Levels the row: with a minimum of 200 and cells of 180 and 350, both cells and the row become
// 350. As the cells keep the levelled height, lowering one of them alone does not lower the row on
// the next call.
void UpdateRowHeight(Document*, Table* table, int row) {
    if (row < 0 || row >= table->rowCount) return;
    TableRow& record = table->rows[row];
    int16_t height = record.minHeight;
    for (int c = 0; c < record.cellCount; ++c) height = std::max(height, record.firstCell[c].height);
    for (int c = 0; c < record.cellCount; ++c) record.firstCell[c].height = height;
    record.height = height;
}
