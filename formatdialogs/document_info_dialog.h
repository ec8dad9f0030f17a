// Interim service: the document information as one field dialog, until the document dialogs are built.
// The document information dialog: where the document is stored and its
// summary (title, subject, author, keywords, comment) to edit.
#pragma once

#include "wince/api/types.h"

struct Document;
struct DocumentView;

// Command 5611, and after a save under a new name: 1 when confirmed. A
// changed summary marks the document changed.
int RunDocumentInfoDialog(HWND owner, Document* document, DocumentView* view);
