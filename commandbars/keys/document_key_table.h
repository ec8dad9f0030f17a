// A document's own key table: a copy of the application's, made and freed
// with the document.
#pragma once

struct Document;
struct KeyTable;

// NULL for none or out of memory.
KeyTable* CopyAppKeyTable();
void FreeDocumentKeyTable(Document* document);
