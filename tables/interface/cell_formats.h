// Cell and row formats of a selection of cells: summarised into one record
// shaped like a cell or a row (a field that differs between the selected
// items marked mixed), edited in their dialogs and written back where set.
#pragma once
#include <cstdint>

struct CellBorders;
struct Document;
struct DocumentView;
struct Table;
struct TableCell;
struct TableRow;

// A 16-bit field of a summary that differs between the items.
constexpr int16_t kFieldMixed = -32768;
// The cell options and the bits that mark each of them mixed in a summary.
constexpr int kCellOptionCount = 3;
constexpr uint16_t kCellOptionBits[kCellOptionCount] = {0x0010, 0x0020, 0x0040};
constexpr uint16_t kCellOptionMixed[kCellOptionCount] = {0x4000, 0x2000, 0x1000};
// The row options and their mixed bits.
constexpr int kRowOptionCount = 2;
constexpr uint16_t kRowOptionBits[kRowOptionCount] = {0x0001, 0x0002};
constexpr uint16_t kRowOptionMixed[kRowOptionCount] = {0x8000, 0x4000};
// A row is offered at most this many cells.
constexpr int32_t kMaxRowFormatCells = 200;

// The summary of the cells of rows firstRow..lastRow, columns
// firstColumn..lastColumn (short rows give what they have; nested tables
// whole): borders index, width, distances between text and lines, options.
// *first set: the first cell found starts the summary (then cleared).
// *maxWidth comes in as a row's width limit and goes out as the smallest
// width each selected cell may have so that its row keeps within it. 1, 0
// when the range holds no cell.
int BuildCellFormatSummary(Document* document, Table* table, TableCell* summary, int firstRow, int firstColumn,
                           int lastRow, int lastColumn, int32_t* maxWidth, int* first);
// The summary's set fields and the borders change into the cell; the change
// record's free word marks a record not to intern (left alone by the user,
// or interned already, its index then in the summary). NULL summary: only
// the borders change. 1, 0 when the borders pool cannot grow.
int ApplyCellFormatToCell(Document* document, TableCell* summary, CellBorders* change, TableCell* cell);
// ApplyCellFormatToCell for every cell of the range (nested tables whole),
// whose text is laid out again inside its new margins. 1, 0 when a cell's
// borders could not be interned (that cell keeps its own).
int ApplyCellFormat(DocumentView* view, Table* table, TableCell* summary, CellBorders* change, int firstRow,
                    int firstColumn, int lastRow, int lastColumn);
// The summary of rows firstRow..lastRow: cell count, minimum height, options.
void BuildRowFormatSummary(const Table* table, int firstRow, int lastRow, TableRow* summary);
// The summary's set fields into the rows; a set cell count makes each row
// that long, by copies of its last cell (empty) or by dropping its last
// cells. 0, the table as it was, beyond 2700 cells or out of memory.
int ApplyRowFormat(Document* document, Table* table, int firstRow, int lastRow, const TableRow& summary);
// The commands: the dialogs on the selected cells or rows (or the cursor's),
// confirmed as one undo step. The dialog's result.
int CellFormatCommand(DocumentView* view, int);
// What the cell format command does once confirmed: the summary and the
// borders change into the view's selected cells, one undo step, the table
// laid out again. 1, 0 outside a table, when no undo step can be kept or
// when a cell's borders could not be interned.
int ApplySelectedCellFormat(DocumentView* view, TableCell* summary, CellBorders* change);
int RowFormatCommand(DocumentView* view, int);
