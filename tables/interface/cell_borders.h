// The borders and shading of a block of selected table cells: read as one
// summary in which fields that differ between the cells are unset, edited
// in the borders or shading dialog and applied to every cell of the block.
#pragma once

#include <cstdint>

struct Border;
struct CellBorders;
struct Shading;
struct Table;
struct Document;
struct DocumentView;
struct TableCell;

// Undo type of a change to the look of a table's cells.
constexpr int kUndoTypeCellBorders = 42;

// The pool record at the index with the change's set fields merged in,
// interned: its index, -1 when the pool cannot grow.
int DeriveCellBorders(Document* document, const CellBorders* change, int index);
// Distances between text and lines, left, top, right, bottom; this marks one not given.
constexpr int16_t kDistanceNotGiven = static_cast<int16_t>(0x8000);
// A cell's margins (left, top, right, bottom) hold its lines' widths: with
// distances (NULL for none), each margin becomes its distance plus its new
// line's width; without, it changes by the width its line gained or lost
// between the records.
void AdjustCellMargins(Document* document, const int16_t* distances, int newIndex, int16_t* margins, int oldIndex);
// One side of AdjustCellMargins.
void AdjustMargin(int16_t distance, const Border* newLine, int16_t* margin, const Border* oldLine);
// The change merged into the cell's record, its margins corrected; 1, or 0
// when the pool cannot grow.
int SetCellBorders(Document* document, TableCell* cell, const CellBorders* change);
// The widths of the cell's lines: left, top, right, bottom.
void CellBorderWidths(Document* document, const TableCell* cell, int16_t* widths);
// A cell of text lays its text out inside its margins: they become the
// inner distances of its flow's frame. 1.
int SyncCellFlowMargins(TableCell* cell);
// The summary of the block's cells; 1, 0 without a table.
int ReadBlockCellBorders(DocumentView* view, CellBorders* out);
// Every field of the cell's record that differs from the summary becomes unset there.
void MergeCellBorders(const CellBorders* cell, CellBorders* summary);
// The borders dialog (borders 1) or the shading dialog (0) on the selected
// block; confirmed, only the fields the user set change in each cell, as one
// undo step, and the table is laid out and drawn again. The dialog's result,
// 0 when the undo step cannot be recorded.
int RunCellBordersCommand(DocumentView* view, int borders);

// A table's lines condensed: the four outer sides (top, bottom, left,
// right), the line between cells and the shading, each unset where the
// cells differ; a table without inner edges gets a default inner line. 1.
int ReadTableBorders(Document* document, const Table* table, Border* outer, Border* inner, Shading* shading);
// The lines of a whole table from outer sides, an inner line and a shading,
// each NULL to leave what it covers; nested tables take the inner line and
// the shading. 1, 0 when the pool cannot grow.
int ApplyTableBorders(Document* document, Table* table, const Border* outer, const Border* inner,
                      const Shading* shading);
