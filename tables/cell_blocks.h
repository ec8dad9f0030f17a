// Interim service: cut, copied and pasted blocks of cells and tables put in, until the tables are built.
#pragma once

struct Document;
struct DocObject;
struct DocumentView;

// Mode 0 copies the view's selected cells to the program's clipboard as a
// cell block, 1 cuts them (their text is emptied, one undo step), 2 empties
// them without the clipboard. 1, or 0 with nothing changed.
int CopyOrCutCellBlock(Document* document, DocumentView* view, int mode);
// The clipboard's cell block into the table the cursor stands in, from the
// cursor's cell on: each cell of text takes the text of the block's cell
// over it; cells beyond the table's rows and columns are left out. One undo
// step. 1, or 0 with nothing changed.
int PasteCellBlock(Document* document, DocumentView* view);
// Puts the table object, not yet in the document, into the view's flow at
// the cursor as a table paragraph of its own (the text around it split), as
// one undo step; the caller then adds it to the document's list. The text
// takes the object: 0 when it could not go in, the object destroyed.
int InsertTableAtCursor(DocumentView* view, DocObject* tableObject);
