// Interim service: cut, copied and pasted blocks of cells, until the tables are built.
#pragma once
#include <cstdint>

struct Document;
struct DocObject;
struct DocumentView;
struct Paragraph;
struct Table;

// Mode 0 copies the view's selected cells to the program's clipboard as a
// cell block, 1 cuts them (their text is emptied, one undo step), 2 empties
// them without the clipboard. 1, or 0 with nothing changed.
int CopyOrCutCellBlock(Document* document, DocumentView* view, int mode);
// The clipboard's cell block into the table the cursor stands in, from the
// cursor's cell on: each cell of text takes the text of the block's cell
// over it; cells beyond the table's rows and columns are left out. One undo
// step. 1, or 0 with nothing changed.
int PasteCellBlock(Document* document, DocumentView* view);
// The undo step of a change to the table the view works in: a snapshot of
// the object that holds it, recorded under the type; 1, or 0 when none could be.
int SaveTableObjectUndo(DocumentView* view, Table* table, int32_t type);
// An empty text: a first paragraph and the closing one, as a new flow
// starts; NULL when out of memory.
Paragraph* EmptyParagraphChain(Document* document, uint16_t paraFormat);
