// Moving the text cursor into and across tables.
#pragma once

#include "tables/editing/table_cursor_hooks.h"

struct Document;
struct DocObject;
struct DocumentView;
struct Table;

// Puts the cursor into the cell: a cell that holds a nested table at one of
// that table's cells (its last row's first cell coming up, its last cell
// going back, else its first), an empty cell with a new flow; the caret at
// the end going up or left, the whole text selected for next and previous,
// else at the start. 1 on success.
int EnterCell(DocumentView* view, Table* table, int row, int column, int direction);
// Puts the cursor into the table at the row (clamped to the last): its first
// cell, or the row's last cell for kCellLeft; 1 on success.
int EnterTableAtRow(DocumentView* view, DocObject* tableObject, int row, int direction);
// The cell above (kCellUp) or below (kCellDown) at the caret's x, the
// previous (kCellLeft, kCellPrevious) or next (kCellRight, kCellNext) cell
// across rows, optionally passing over cells without text, the view
// scrolled to the cursor with scroll set. The caret goes to the end of the
// cell's text going up or left, to its start going down or right; Tab and
// Shift+Tab select the cell's whole text. A nested table without a further
// cell goes on in its parent. Tab past the last cell of the view's current
// table object appends a row, outside form mode. With extend the block end
// moves instead (left and right within its row) and the block of cells is
// selected and drawn. 0 when there is no cell.
int MoveTableCursor(Document* document, DocumentView* view, int direction, int skipEmpty, int scroll, int extend);
// Shift with an arrow at the edge of a cell's text: a block of the cursor
// cell alone, drawn, its range in the status field. 0 outside a table.
int BeginCellBlock(Document* document, DocumentView* view);
// The cursor cell's and the block end's names, joined by a hyphen, in the status field.
void ShowCellRange(DocumentView* view);
// An arrow key while a block of cells is selected: with Shift the block end
// moves that way; without, the block goes and the caret stands at the start
// of the cursor cell's text. 0 when no block is selected.
int ExtendCellBlock(Document* document, DocumentView* view, int direction, int shift);
// After MoveTableCursor found no cell: the caret leaves the table in the
// text for the text after it (kCellDown, kCellRight) or the row above it
// (kCellUp, kCellLeft). 0 for a table that is not in a text.
int ExitTableToText(Document* document, DocumentView* view, DocObject* tableObject, int direction);
