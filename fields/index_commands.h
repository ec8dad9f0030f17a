// Marking index entries at the cursor and editing the entry table, each one
// undo step with the index table as it stood; going to an entry's places.
#pragma once
#include <cstdint>

struct DocumentView;
struct IndexEditRecord;

// Command 6213: marks the selected text (or the word at the cursor).
int MarkIndexEntry(DocumentView* view);
// Command 6201: lists the entries to delete, mark at the cursor or go to.
int EditIndexEntries(DocumentView* view);
// The undo step of an index command: the cursor's paragraph as it stands
// before the command, and room for the table (saved by the first change).
IndexEditRecord* BeginIndexEdit(DocumentView* view);
// Commits the step when it holds the table, else frees it.
void EndIndexEdit(IndexEditRecord* record);
// A place of the text at the cursor (a selection collapses to its later end),
// the table saved into the record first; the step is ended either way. 1/0.
int AddIndexPlaceAtCursor(DocumentView* view, const char* text, int flags, IndexEditRecord* record);
// The selected text (the word at the cursor without a selection) of at most
// 99 characters; with `trim` blanks and tabs go from both ends and tabs
// inside become blanks. The text's length.
int IndexTextAtCursor(DocumentView* view, char* buffer, int size, int trim);
// Moves the caret to the next place of the entry from the cursor's page on,
// wrapping; 1 when it moved.
int GoToIndexEntry(DocumentView* view, const char* text);
