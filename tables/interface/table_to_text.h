// A table in the text turned back into paragraphs: cells joined by a
// separator, each row a paragraph, nested tables written in place.
#pragma once
#include <cstdint>

struct DocObject;
struct Document;
struct DocumentView;
struct Table;

// The remembered separator, for as long as the program runs (empty: a
// paragraph break between cells); at most 10 characters.
char* TheTableToTextSeparator();

// Writes the table's cells (of the source document) at the cursor of the
// view: the cells' paragraphs, the separator after every cell but a row's
// last, a paragraph break after every row but the last. 1, or 0 when a copy
// failed (what was written stays).
int WriteTableAsText(Document* source, DocumentView* view, const Table* table, const char* separator);
// The table paragraph of the object replaced by its text with the
// separator, as one undo step; a table on a page is left. 1, or 0 with the
// table as it was.
int TableToText(DocumentView* view, DocObject* tableObject, const char* separator);
// The command: selects the table paragraph, asks for the separator, converts.
int ConvertTableToText(DocumentView* view, DocObject* tableObject);
