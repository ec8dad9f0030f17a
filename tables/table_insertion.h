// New tables: built from the sizes the user chooses, as table objects drawn
// on a page with the table tool.
#pragma once
#include <cstdint>

struct DocObject;
struct Document;
struct DocumentView;
struct Table;

// Every row of a new table starts this high.
constexpr int16_t kNewTableRowHeight = 360;

// What a new table is asked for: the top-left corner, page, the rows and
// columns the dialog proposes (the user's choice on return), the total
// width, the resulting height (written), and whether it goes into the main
// text.
struct NewTableRequest {
    int32_t x, y;
    int32_t page;
    int32_t rows, columns;
    int32_t width;
    int32_t height;
    int32_t inMainText;
};

// Runs the insert-table dialog and builds the table: equal columns, rows of
// kNewTableRowHeight, outer lines (the default object borders when any are
// set, else single lines unless nested) and single inner lines; the view's
// cell cursor goes to its first cell. NULL when cancelled, for a nested
// table of one cell, or out of memory.
Table* BuildNewTable(Document* document, DocumentView* view, int32_t ownerKind, void* owner, NewTableRequest* request);
// A table object in the document's list, not yet on a page, whose table
// fills the rectangle's width (left, top, right, bottom) inside the outer
// margin; *rowCount gets its rows when not NULL. NULL (nothing kept) when
// the dialog was cancelled or on failure.
DocObject* NewTableObjectFromDialog(Document* document, DocumentView* view, const int16_t rectangle[4], int32_t page,
                                    int16_t outerMargin, int32_t* rowCount, int inMainText);
// The table tool's rubber band becomes a table object on its page, selected
// and entered at its first cell, as one undo step; 1, or 0 when none was made.
int InsertTableObjectAtPoint(Document* document, DocumentView* view);
