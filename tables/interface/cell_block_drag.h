// Blocks of cells selected with the pen: a drag that leaves the cell it began
// in becomes a block from that cell to the cell under the pen.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct Document;
struct DocumentView;

// The pen moved (WM_MOUSEMOVE) or was lifted (WM_LBUTTONUP) while a press in
// a cell of the view's current table is held: 1 when the table took it (the
// block was begun, moved or finished), 0 when the view's own handling goes on
// (the pen is still in the cursor cell's text).
int DragCellBlock(Document* document, DocumentView* view, UINT message, LPARAM point);
