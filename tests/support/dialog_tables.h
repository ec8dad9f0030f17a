// Tables made as the user makes them: through the insert-table dialog, at
// the end of the main text or drawn with the table tool on the first page.
// The caller lets the program's messages run afterwards.
#pragma once

struct Document;
struct DocumentView;
struct Table;
struct TableObject;

// The newest object of the document when it is a table object, else NULL.
TableObject* NewestTableObject(Document* document);
// The table object of the main text's first table paragraph, else NULL.
TableObject* TableInMainText(Document* document);
// A table paragraph at the end of the main text, of the rows and columns typed into the dialog.
TableObject* InsertInlineTableByDialog(Document* document, DocumentView* view, const char* rows, const char* columns);
// A table object drawn on the first page from (x, y), width wide.
TableObject* DrawTableByDialog(Document* document, DocumentView* view, int x, int y, int width, const char* rows,
                               const char* columns);
// A table of the rows and columns typed into the dialog, nested in the cell
// of the table (entered first); the nested table, NULL when none was made.
Table* NestTableByDialog(DocumentView* view, Table* table, int row, int column, const char* rows, const char* columns);
