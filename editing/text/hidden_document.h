// Documents without a window: a file read for its content to be copied
// elsewhere, and the clipboard's rich text rendered through or pasted from one.
#pragma once

struct DocumentView;

// A temporary document with a window-less view (text tool, caret at the
// start): empty with no path, else loaded from the file (format -1: as the
// file says). NULL, with nothing left allocated, on failure.
DocumentView* OpenDocumentHidden(const char* path, int format);
// Ends the view and destroys its document.
void CloseDocumentHidden(DocumentView* view);
