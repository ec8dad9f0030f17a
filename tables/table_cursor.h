// Interim service: the cell cursor, until the tables are built.
// Moving the text cursor into and across tables.
#pragma once

struct Document;
struct DocObject;
struct DocumentView;
struct Table;

// Directions of the cell cursor.
constexpr int kCellLeft = 3;
constexpr int kCellRight = 4;

// Puts the cursor into the table at the row (clamped to the last): its first
// cell, or the row's last cell for kCellLeft; 1 on success.
int EnterTableAtRow(DocumentView* view, DocObject* tableObject, int row, int direction);
// The previous (kCellLeft) or next (kCellRight) cell, across rows, optionally
// passing over cells without text; 0 when there is none.
int MoveTableCursor(Document* document, DocumentView* view, int direction, int skipEmpty, int, int);
// The object that holds the outermost table; NULL without one.
DocObject* TableOwnerObject(Table* table);
