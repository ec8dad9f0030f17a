// New rows and columns in a table, copied from the rows and cells beside
// them with their widths, margins, flags and lines, but empty.
#pragma once
#include <cstdint>

struct DocObject;
struct DocumentView;
struct Table;

// Placement: before the selection (rows above the selected rows, columns left
// of the selected columns); anything else appends (rows after the last row,
// columns after each row's last cell). kAppendOneRow appends one row without
// asking.
constexpr int kInsertBeforeSelection = 0;
constexpr int kAppendAfterLast = 1;
constexpr int kAppendOneRow = -1;

// Rows into the table the view's cell cursor stands in (tableObject holds
// its outermost table); without a block of cells the dialog asks how many.
// Refused beyond 1000 rows, 2700 cells or the page's bottom, with a
// message. One undo step. 1, or 0 with nothing changed.
int InsertRows(DocumentView* view, DocObject* tableObject, int option);
// The row Tab appends in the last cell: one copy of the last row, no dialog.
int AppendTableRowWithoutDialog(DocumentView* view);
// The array work: count rows copied from firstRow..lastRow (the last of them
// standing in for further ones) go above firstRow, or with an append option
// count copies of the last row go after it. Each new cell is empty and gets
// its text flow. 1, or 0 when out of memory (the table as it was).
int InsertRowsAt(DocumentView* view, Table* table, int firstRow, int lastRow, int count, int option);

// Columns into every row of the cursor's table; as InsertRows, refused when
// a row would reach past the page's right edge or beyond 2700 cells.
int InsertColumns(DocumentView* view, DocObject* tableObject, int option);
// The array work for rows firstRow..lastRow: count cells copied from the
// row's cells at firstColumn..lastColumn (the last of them, or the row's last
// cell in a shorter row, standing in for further ones) go left of
// firstColumn, or with an append option count copies of each row's last
// cell go after it. The new cells are empty. 1, or 0 when out of memory.
int InsertColumnsAt(DocumentView* view, Table* table, int firstRow, int firstColumn, int lastRow, int lastColumn,
                    int count, int option);

// The commands: parameter 0 inserts before the selection, 1 appends.
int InsertRowsCommand(DocumentView* view, int option);
int InsertColumnsCommand(DocumentView* view, int option);
