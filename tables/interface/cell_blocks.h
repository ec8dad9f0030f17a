// Blocks of cells copied, cut, deleted and pasted: a block is a table of
// its own, on the program's clipboard or inserted into a table as new rows
// or new columns.
#pragma once
#include <cstdint>

struct Document;
struct DocObject;
struct DocumentView;
struct Paragraph;
struct Table;

// Mode 0 copies the view's selected cells to the program's clipboard as a
// cell block, 1 cuts them (their cells leave the table, one undo step), 2
// deletes them without the clipboard. Rows left without cells go; a nested
// table left with one cell gives its content back to its parent cell; a
// table left without rows goes with its table paragraph or nesting. The
// whole of a table on a page is copied, cut or deleted as its object.
// Refused in form mode. 1, or 0 with nothing changed.
int CopyOrCutCellBlock(Document* document, DocumentView* view, int mode);
// The Delete Cells command: the selected block of cells deleted as above.
int DeleteCellsCommand(DocumentView* view, int);
// The cells of rows firstRow..endRow-1 and columns firstColumn..endColumn-1
// (short rows give what they have) as a block owned by the clipboard: copied,
// or with remove moved out of the table, whose emptied rows go. NULL when
// the block holds no cell or on failure (the table as it was).
Table* ExtractCellBlock(Document* document, Table* table, int firstRow, int firstColumn, int endRow, int endColumn,
                        int remove);
// The nested table leaves its parent cell, which takes over the content of
// the nested table's first cell with keepContent, else becomes empty; the
// cursor goes into the parent cell. The parent, or NULL when the nested
// table is not found in it.
Table* CollapseNestedTable(Document* document, DocumentView* view, Table* nested, int keepContent);
// Rows firstRow..lastRow whose cell widths do not add up to the table's
// width fill it again in the proportions they had (rows holding a cell as
// wide as its text alone keep theirs). 1 when a row changed.
int DistributeRowWidths(Table* table, int firstRow, int lastRow);
// The clipboard's cell block, or a copied table object's table, into the
// table the cursor stands in (a nested one included), as rows or columns as
// the user chooses in the paste-cells dialog. Message 16237 when it fits
// neither way, the table limits' messages beyond them. One undo step; none
// is left behind when nothing was pasted. 1, or 0 with nothing changed.
int PasteCellBlock(Document* document, DocumentView* view);
// The block's cells copied from the source document into the table at the
// row and column as the paste mode says (kPasteRowsBefore ... of
// table_dialog_hooks.h); rows the block reaches below the table are added.
// 0 beyond 1000 rows or 2700 cells or when out of memory (the table as it was).
int InsertCellBlock(Document* target, Document* source, const Table* block, Table* table, int row, int column,
                    int mode);
// The undo step of a change to the table the view works in: a snapshot of
// the object that holds it, recorded under the type; 1, or 0 when none could be.
int SaveTableObjectUndo(DocumentView* view, Table* table, int32_t type);
// An empty text: a first paragraph and the closing one, as a new flow
// starts; NULL when out of memory.
Paragraph* EmptyParagraphChain(Document* document, uint16_t paraFormat);
