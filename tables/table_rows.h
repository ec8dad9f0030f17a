// New rows at the end of a table.
#pragma once

struct Document;
struct DocumentView;
struct Table;

// A table holds at most this many rows and cells.
constexpr int kMaxTableRows = 1000;
constexpr int kMaxTableCells = 2700;

// Tab past a table's last cell: one row like the last one, with empty cells,
// appended as one undo step and laid out. A table that has no room for it
// (too many rows or cells, or no room on the page below a table drawn on a
// page) says so in a message. 1, or 0 with nothing changed.
int AppendTableRow(Document* document, DocumentView* view, Table* table);
