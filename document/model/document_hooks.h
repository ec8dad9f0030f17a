// What the layers above do as a document is made and released.
#pragma once

struct Document;
struct KeyTable;

// The command bars give each document its own copy of the application's key
// table. Unset, a document has no key table.
struct DocumentKeyTableHooks {
    // A copy of the application's table; NULL for none or out of memory.
    KeyTable* (*copyAppKeyTable)();
    // Frees the document's table, which the message loop then no longer uses.
    void (*freeKeyTable)(Document* document);
};
void SetDocumentKeyTableHooks(const DocumentKeyTableHooks& hooks);
const DocumentKeyTableHooks& TheDocumentKeyTableHooks();
