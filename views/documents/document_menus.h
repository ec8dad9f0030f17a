// The menu, key table and strip context that follow the active document view.
#pragma once

struct Document;
struct DocumentView;

// Puts the document's menu and key table on the main frame when its view
// becomes active; when closing, or for a document whose last window closes,
// the main frame's own menu and keys come back.
void ActivateDocumentMenus(Document* document, DocumentView* view, int closing);
// The program's keys plus the shortcuts of the document's styles; 1, or 0
// when memory runs out (the old table stays).
int BuildDocumentKeyTable(Document* document, DocumentView* view);
