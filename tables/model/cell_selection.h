// Row heights and the inverted block of selected cells.
#pragma once
#include <cstdint>

struct DocumentView;
struct DrawingContext;
struct Table;
struct TableRow;

// A row's height: its tallest cell's, at least the row's minimum height; an
// exact row's minimum height whatever its cells hold; a row that goes on over
// later pages its height on its own page.
int32_t TableRowHeight(const TableRow& row);
// The number of header rows (the run of kRowHeader rows from the first), with
// their height together in *height.
int HeaderRowCount(const Table* table, int32_t* height);
// Inverts the cells of rows firstRow..lastRow and columns
// firstColumn..lastColumn (either order), with the context's origin at the
// top left of row originRow (at or above firstRow).
// 1 when a cell was inverted, else 0.
int InvertCellRange(DrawingContext* context, DocumentView* view, Table* table, int firstRow, int firstColumn,
                    int lastRow, int lastColumn, int originRow);
