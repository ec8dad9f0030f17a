// Deleting index entries together with the codes that mark their places.
#pragma once
#include <cstdint>

struct Document;
struct DocumentView;
struct IndexTableCopy;

// Deletes the entries whose numbers are flagged in `deleted` (one byte an
// entry of the table): the table is saved into `saved` first (failure: 0,
// nothing deleted), the entries are freed, their codes leave every text of
// the document and the document is laid out again. 1/0.
int DeleteIndexEntries(Document* document, DocumentView* view, const uint8_t* deleted, IndexTableCopy* saved);
// Removes every index-entry code whose entry is flagged deleted from the
// texts; a view's cursor and anchor behind a removed code move back with the
// text. With a view, the paragraphs of each flow that lose codes are first
// kept as an undo step (see EditIndexEntries). The number of codes removed.
int RemoveDeletedIndexFields(Document* document, DocumentView* view);
// Registers the text as an automatic entry without a place (an existing
// entry only takes its spelling), the table saved into `saved` first. 1/0.
int RegisterAutomaticIndexEntry(Document* document, const char* text, IndexTableCopy* saved);
