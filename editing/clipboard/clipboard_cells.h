// Blocks of table cells on the program's clipboard pasted as tables of their own.
#pragma once
#include <cstdint>

struct DocumentView;
struct Table;

// The clipboard's cell block as a new table at the cursor of the view (one
// undo step); 1, or 0 with nothing changed.
int PasteCellBlockAsTable(DocumentView* view);
// The rectangle (left, top, right, bottom) the table's rows and cells cover.
void CellBlockRect(const Table* table, int32_t rect[4]);
