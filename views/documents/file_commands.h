// The Open and recent-file commands of a document view and the question
// before a view closes.
#pragma once

#include "resources/resource_ids.h"
#include "wince/api/types.h"

struct Document;
struct DocumentView;

constexpr int kCloseRefused = 2;

// Command 5601: the open dialog, then the file in the current view (after
// the save question) or, without a document, in a new frame.
int OpenFileCommand(HWND window, Document* document, DocumentView* view);
// Command 6004: the chosen file's content at the cursor of the main text, as
// one undoable step. Always 0.
int InsertFileCommand(DocumentView* view);
// Command 5610 with a document open: the document manager's choice opens
// into the view after the save question. 1 opened, 0 nothing chosen or refused.
int OpenDocumentManagerCommand(HWND window, Document* document, DocumentView* view);
// A recent-files command opens its file into the view: 1 opened (or not a
// recent-files command), 0 refused or failed.
int OpenRecentFile(Document* document, DocumentView* view, int command);
// 2 to refuse the close (the user cancelled), 0 to let it proceed.
int QueryCloseDocument(Document* document, DocumentView* view);
