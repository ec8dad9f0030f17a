// The character format of a selected check box or drop-down: edited in the
// character format sheet. A field in the text takes the format at its anchor
// as text does, with a character-format undo step; a field on a page takes it
// as its own, with an object-properties undo step.
#pragma once

#include "wince/api/types.h"

struct Document;
struct DocObject;
struct DocumentView;

// The sheet's result; 0 when cancelled.
int FormFieldCharFormatDialog(HWND owner, Document* document, DocumentView* view, DocObject* field);
