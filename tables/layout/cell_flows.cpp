// Table cells as text flows: found, made on first use and named.
#include "tables/layout/cell_flows.h"

#include <algorithm>

#include "base/text/format_text.h"
#include "document/model/document.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/text_position.h"
#include "layout/formatter/formatter_state.h"
#include "layout/layout.h"
#include "platform/windows/status_text.h"
#include "tables/layout/cell_hit_testing.h"
#include "tables/layout/table_layout.h"
#include "tables/model/table.h"

namespace {

// Searches depth first: a nested table is entered as soon as its cell is met, before the rest of
// that row and the rows above. On a match, row and column are those within the innermost table
// holding the flow, not within the table first passed in; without one they stay as they were.
TableCell* FindCell(Table* table, TextFlow* flow, int* row, int* column, int depth) {
    // The limit ends the recursion even if damaged data nests a table in itself.
    if (!table || depth > kMaxTableNesting) return nullptr;
    // From the last row: the cell a table being read lays out is in its last row.
    for (int r = table->rowCount - 1; r >= 0; --r) {
        TableRow& record = table->rows[r];
        for (int c = 0; c < record.cellCount; ++c) {
            TableCell& cell = record.firstCell[c];
            const uint16_t kind = cell.flags & kCellKindMask;
            if (kind == kCellText && cell.flow == flow) {
                *row = r;
                *column = c;
                return &cell;
            }
            if (kind == kCellNestedTable) {
                if (TableCell* inner = FindCell(cell.nested, flow, row, column, depth + 1)) return inner;
            }
        }
    }
    return nullptr;
}

}  // namespace

// A text cell with a flow returns at once; an empty cell, or a text cell still without a flow,
// falls out of the switch and gets one made and laid out. The name reaches the status field before
// the cell's kind is looked at, so a cell with a nested table shows its name too although the
// result is NULL.
TextFlow* GetCellFlow(Document* document, DocumentView* view, Table* table, int row, int column, int showName) {
    if (!table || row < 0 || row >= table->rowCount || column < 0 || column >= table->rows[row].cellCount)
        return nullptr;
    if (showName) {
        char name[kCellNameSize];
        CellName(row, column, name, sizeof name);
        SetStatusText(kStatusTableField, name, 0);
    }
    TableCell& cell = table->rows[row].firstCell[column];
    switch (cell.flags & kCellKindMask) {
        case kCellText:
            if (cell.flow) return cell.flow;
            break;
        case kCellNestedTable:
            return nullptr;
        default:
            break;
    }
    // An empty cell gets its flow on first use, framed by the cell.
    RECT box;
    GetCellRect(table, row, column, &box);
    const TableRow& record = table->rows[row];
    const int page = record.pageColumn & kLinePageIndexMask;
    const TextFlow* main = document->mainFlow;
    // The flow reaches down to the page's bottom rather than the row's, so text may grow past the
    // present row height; the row's own bottom serves while the page has no record yet.
    const int16_t bottom = page < main->pageCount ? main->pageRecords[page].rect[3] : static_cast<int16_t>(box.bottom);
    const int16_t geometry[kFlowGeometryWords] = {static_cast<int16_t>(box.left),
                                                  static_cast<int16_t>(box.top),
                                                  static_cast<int16_t>(box.right),
                                                  bottom,
                                                  cell.margins[0],
                                                  cell.margins[1],
                                                  cell.margins[2],
                                                  cell.margins[3]};
    TextFlow* flow = CreateTextFlow(document, page, geometry, kFlowCell, table, cell.paraFormat);
    // Nothing in the cell has changed up to here, so a failed creation leaves it as it was.
    if (!flow) return nullptr;
    // Linked and marked as text before the layout runs: FindCell matches a flow only in a cell of
    // kind kCellText. The other flag bits are kept.
    cell.flow = flow;
    cell.flags = static_cast<uint16_t>((cell.flags & ~kCellKindMask) | kCellText);
    InvalidateFlowLayout(flow, nullptr, kInvalidatePosition);
    FormatFlowCompletely(flow, view);
    return flow;
}

// The letters count on past ZZ as spreadsheets do (AAA for column 702):
// two letters alone would run into the characters after 'Z'.
void ColumnLetters(int column, char* letters) {
    char reversed[kCellNameSize];
    int length = 0;
    // Counts in 26 letters without a zero, last letter first: column 27 gives n = 28, 'B', then n
    // = 1, 'A', turned round below to AB. A negative column counts as 0.
    for (unsigned n = static_cast<unsigned>(column < 0 ? 0 : column) + 1; n > 0 && length < kCellNameSize - 1;
         n = (n - 1) / 26)
        reversed[length++] = static_cast<char>('A' + (n - 1) % 26);
    for (int i = 0; i < length; ++i) letters[i] = reversed[length - 1 - i];
    letters[length] = 0;
}

// Row and column count from 0, so row 2, column 27 is named AB3.
void CellName(int row, int column, char* out, int size) {
    char letters[kCellNameSize];
    ColumnLetters(column, letters);
    FormatText(out, size, "%s%u", letters, static_cast<unsigned>(row + 1));
}

TableCell* FindCellOfFlow(Table* table, TextFlow* flow, int* row, int* column) {
    return FindCell(table, flow, row, column, 0);
}
