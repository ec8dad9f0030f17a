// The document information dialog: the information page of the document
// properties on a sheet of its own.
#pragma once

#include "wince/api/types.h"

struct Document;
struct DocumentView;

// Command 5611, and after a save under a new name: 1 when confirmed. A
// changed summary marks the document changed.
int RunDocumentInfoDialog(HWND owner, Document* document, DocumentView* view);
