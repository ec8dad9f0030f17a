// Sorting the selected paragraphs by fields cut at a separator.
#pragma once

struct DocumentView;
struct SortKeySettings;

// The remembered separator of the paragraph sort, for as long as the
// program runs (at most 10 characters, a tab at first).
char* TheParagraphSortSeparator();
// The selection widened to whole paragraphs, the anchor before the cursor. 1.
int SelectWholeParagraphs(DocumentView* view);
// The paragraphs of the selection (whole paragraphs) rewritten in the order
// of the keys, their fields cut at the separator as a whole; with header the
// first keeps its place. One undo step; 1, or 0 with the text as it was.
int SortParagraphsByKeys(DocumentView* view, const char* separator, const SortKeySettings& settings, int header);
// The command: whole paragraphs, the keys asked for, then sorted.
int SortParagraphs(DocumentView* view);
