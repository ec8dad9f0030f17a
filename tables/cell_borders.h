// The borders and shading of a block of selected table cells: read as one
// summary in which fields that differ between the cells are unset, edited
// in the borders or shading dialog and applied to every cell of the block.
#pragma once

struct CellBorders;
struct DocumentView;

// Undo type of a change to the look of a table's cells.
constexpr int kUndoTypeCellBorders = 42;

// The summary of the block's cells; 1, 0 without a table.
int ReadBlockCellBorders(DocumentView* view, CellBorders* out);
// Every field of the cell's record that differs from the summary becomes unset there.
void MergeCellBorders(const CellBorders* cell, CellBorders* summary);
// The borders dialog (borders 1) or the shading dialog (0) on the selected
// block; confirmed, only the fields the user set change in each cell, as one
// undo step. The dialog's result, 0 when the undo step cannot be recorded.
int RunCellBordersCommand(DocumentView* view, int borders);
