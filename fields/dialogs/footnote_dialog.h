// Insert > Footnote asks for the mark of the new note (an automatic number or
// a text of the user's own); its options button edits the note options.
#pragma once

#include "wince/api/types.h"

struct DocumentView;

// The mark chosen into buffer, empty for an automatic number; 1 when confirmed.
int RunFootnoteDialog(DocumentView* view, char* buffer, int size);
// The placement, numbering and separator of the view's document's notes; a
// confirmed change lays the whole document out again. 1 when confirmed.
int RunFootnoteOptionsDialog(HWND owner, DocumentView* view);
