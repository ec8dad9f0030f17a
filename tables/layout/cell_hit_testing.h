// Points are in the coordinates of the block that holds the table's rows.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct DocObject;
struct Document;
struct DocumentView;
struct Table;
struct TextFlow;

// The cell's rectangle: its x and width, its row's top and height.
void GetCellRect(const Table* table, int row, int column, RECT* out);
// The table holding the cell under the point (the innermost one with
// descend); *row is where the search for the page starts (0, or the row
// found before) and becomes the cell's row, *column its column. NULL for a
// table without rows.
Table* TableCellAtPoint(Table* table, int32_t x, int32_t y, int page, int* row, int* column, int descend);
// The flow of the cell under the point, made current in the view with the
// cell cursor on it (no block of cells selected); its name goes to the
// status field. NULL when no cell with text lies there.
TextFlow* EnterTableCell(Document* document, DocumentView* view, DocObject* tableObject, int row, int32_t x, int32_t y,
                         int page);
// The flow of the cell under a point of a block of the text (a page of the
// main text, a frame of a chain; the point in that block's coordinates) where
// the rest of a table row from the blocks before stands, made current as by
// EnterTableCell; NULL when no such part of a row lies under the point.
TextFlow* EnterContinuedRowCell(Document* document, DocumentView* view, const TextFlow* text, int block, int32_t x,
                                int32_t y);
// A point on the part of a row of the (outermost) table that goes on in a
// block of the text holding it, moved onto the row where it stands in its own
// block, as far into the row's cells as into the part: finding the cell, its
// rectangle and the rows a drag spans then go by the part the pen is on.
// 1 when the point lay on such a part (x, y and block rewritten), else 0.
int PointOntoRowOfPart(Table* table, int32_t* x, int32_t* y, int* block);
