// What the editing below the views asks of the table cursor, which belongs to
// the views' layer: a search steps into tables and from cell to cell, and a
// pasted block of cells puts its new table in at the cursor. The views
// register these routines at start-up; unset, no table is entered, no cell is
// reached and no table is put in.
#pragma once

struct Document;
struct DocObject;
struct DocumentView;

// Directions of the cell cursor: Tab goes to the next cell, Shift+Tab to the previous one.
constexpr int kCellUp = 1;
constexpr int kCellDown = 2;
constexpr int kCellLeft = 3;
constexpr int kCellRight = 4;
constexpr int kCellNext = 5;
constexpr int kCellPrevious = 6;

struct TableCursorHooks {
    // The cursor into the table at the row; 1 on success.
    int (*enterTableAtRow)(DocumentView* view, DocObject* tableObject, int row, int direction);
    // The cursor to the cell in the direction; 0 when there is none.
    int (*moveTableCursor)(Document* document, DocumentView* view, int direction, int skipEmpty, int scroll,
                           int extend);
    // The table object in at the cursor, the cursor into its first cell; 1 on success.
    int (*insertTableAtCursor)(DocumentView* view, DocObject* tableObject);
};
void SetTableCursorHooks(const TableCursorHooks& hooks);

int EnterTableInView(DocumentView* view, DocObject* tableObject, int row, int direction);
int MoveViewTableCursor(Document* document, DocumentView* view, int direction, int skipEmpty, int scroll, int extend);
int InsertTableInView(DocumentView* view, DocObject* tableObject);
