// The options of a new table of contents: the heading levels it lists,
// whether an entry ends at its heading's first tab, and where it goes.
#pragma once

struct DocumentView;

// Edits the document's contents depth and options; atCursor receives whether
// the new contents go to the cursor. 1 when confirmed; without contents and
// outside the main text an error is shown and 0 returned.
int RunContentsOptionsDialog(DocumentView* view, int* atCursor);
