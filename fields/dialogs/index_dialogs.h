// The dialogs of the index: marking an entry, editing the entries, and the
// options of a new index.
#pragma once
#include <cstdint>

struct Document;
struct DocumentView;
struct IndexTableCopy;

// RunEditIndexDialog results.
constexpr int kEditIndexMark = 1;  // a place of the buffer's text at the cursor
constexpr int kEditIndexGoTo = 2;  // to the places of the entry in the buffer

// The entry text into buffer (trimmed, not empty) and whether it is
// automatic; with the automatic box the text is registered as an automatic
// entry, the table saved into `saved` first. 1 when confirmed.
int RunMarkIndexDialog(DocumentView* view, char* buffer, int size, int* automatic, IndexTableCopy* saved);
// 0 when cancelled, else kEditIndexMark or kEditIndexGoTo with the chosen
// entry's text in buffer. Deleted entries go, with their codes, only when the
// dialog ends with OK or go to (the table saved into `saved` first).
int RunEditIndexDialog(DocumentView* view, char* buffer, int size, IndexTableCopy* saved);
// Edits the options byte (bits 2-6 kept); atCursor receives whether the new
// index goes to the cursor. 1 when confirmed.
int RunIndexOptionsDialog(DocumentView* view, uint8_t* options, int* atCursor);
