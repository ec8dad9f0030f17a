// New tables: built from the sizes the user chooses, as table paragraphs at
// the cursor, as tables nested in a cell, or as table objects drawn on a
// page with the table tool.
#pragma once
#include <cstdint>

#include "document/formats/borders.h"

struct DocObject;
struct Document;
struct DocumentView;
struct Table;
struct TextFlow;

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

// The lines of a new table: its four outer sides and the line between cells.
struct NewTableLines {
    Border outer[4];
    Border inner;
};

// Runs the insert-table dialog and builds the table: equal columns, rows of
// kNewTableRowHeight, outer lines (the default object borders when any are
// set, else single lines unless nested) and single inner lines; the view's
// cell cursor goes to its first cell. NULL when cancelled, for a nested
// table of one cell, or out of memory.
Table* BuildNewTable(Document* document, DocumentView* view, int32_t ownerKind, void* owner, NewTableRequest* request);
// A table of request->rows x request->columns without asking: equal columns,
// cells with margins of 50 and no lines (a nested one has single lines when
// objects get lines by default), the default object shading, each row's
// minimum height as given; the view's cell cursor goes to its first cell.
// NULL for a nested table of one cell, beyond the limits, or out of memory.
Table* CreateObjectTable(Document* document, DocumentView* view, int32_t ownerKind, void* owner,
                         NewTableRequest* request, int16_t minRowHeight);
// CreateObjectTable's table in a table object of the document's list, not
// yet on a page, filling the rectangle inside the margin; *rows gets the rows
// made. NULL (nothing kept) on failure.
DocObject* CreateTableObject(Document* document, DocumentView* view, const int16_t rectangle[4], int32_t page,
                             int16_t outerMargin, int32_t* rows, int32_t ownerKind, int32_t columns,
                             int16_t minRowHeight);
// The cursor's display line from its left to its right end (left, top,
// right, bottom); on a paragraph's first line its left end moves back by a
// first-line indent.
void CursorLineRectangle(Document* document, DocumentView* view, int16_t rectangle[4]);
// A table paragraph of rows x columns at the cursor of the flow, made
// without asking, as wide as the rectangle (left, top, right, bottom) or
// else the cursor's line; replaces a text selection, one undo step, the
// cursor in its first cell. 1, or 0 with nothing inserted.
int InsertTableParagraph(TextFlow* flow, DocumentView* view, int32_t rows, int32_t columns, int16_t minRowHeight,
                         const int16_t* rectangle);
// InsertTableParagraph in the main text; elsewhere a message and 0.
int InsertTableInMainText(DocumentView* view, int32_t rows, int32_t columns, int16_t minRowHeight);
// A table object in the document's list, not yet on a page, whose table
// fills the rectangle's width (left, top, right, bottom) inside the outer
// margin; *rowCount gets its rows when not NULL. NULL (nothing kept) when
// the dialog was cancelled or on failure.
DocObject* NewTableObjectFromDialog(Document* document, DocumentView* view, const int16_t rectangle[4], int32_t page,
                                    int16_t outerMargin, int32_t* rowCount, int inMainText);
// The table tool's rubber band becomes a table object on its page, selected
// and entered at its first cell, as one undo step; 1, or 0 when none was made.
int InsertTableObjectAtPoint(Document* document, DocumentView* view);
// Command 6021 (no object) and pasting a table (its object, not yet in the
// document): with the cursor in the main text a table paragraph at the
// cursor, as one undo step; without an object and with the cursor in a
// table cell, the cell becomes a nested table whose first cell keeps the
// cell's text; elsewhere message 16144. The text takes an object handed in:
// when it cannot go in it is destroyed. 1, or 0 with nothing inserted.
int InsertTableAtCursor(DocumentView* view, DocObject* tableObject);
// The table paragraph of InsertTableAtCursor in the main flow: the object's
// table, or a new one as wide as the cursor's line.
int PlaceTableParagraph(TextFlow* flow, DocumentView* view, DocObject* tableObject);
