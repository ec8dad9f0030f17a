// Whole rows, columns or the whole table selected as a block of cells.
#pragma once

struct CellBlock;
struct DocumentView;
struct Table;

// The view's block of cells with its corners in order; without a block the
// cursor's cell alone.
void GetSelectedCellRange(const DocumentView* view, CellBlock* range);

// The corners become the view's block of cells in its current table,
// selected and drawn, its range in the status field. 1.
int SelectCellBlock(DocumentView* view, int row, int column, int endRow, int endColumn);
// The table of the view's block drawn again, with the block as the view
// now shows it (or without it).
void RedrawCellBlock(DocumentView* view);
// The block's end moved from (oldEndRow, oldEndColumn) to (endRow,
// endColumn), its fixed corner the cursor cell: only the cells that entered
// or left the block are inverted on the screen, at once. 1, or 0 (nothing
// drawn) for a table that does not stand in the main text, which the caller
// draws again whole.
int UpdateBlockHighlight(DocumentView* view, Table* table, int endRow, int endColumn, int cursorRow, int cursorColumn,
                         int oldEndRow, int oldEndColumn);
// The block from the first row's first cell to the last row's last cell, the
// last column taken from the widest of the rows (the rows ordered, the last
// cut to the table). 1, 0 outside a table.
int SelectRows(DocumentView* view, int firstRow, int lastRow);
// The block keeps its columns and spans every row. 1, 0 outside a table.
int SelectColumns(DocumentView* view);
// Every cell of the table. 1, 0 outside a table.
int SelectTable(DocumentView* view);
// The table commands: the rows or the columns of the block (or of the
// cursor cell), or the whole table.
int SelectRowsCommand(DocumentView* view, int);
int SelectColumnsCommand(DocumentView* view, int);
int SelectTableCommand(DocumentView* view, int);
