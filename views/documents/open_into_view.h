// Loading a file (or nothing: a new untitled document) into an existing view,
// and preparing the view to show what was loaded.
#pragma once
#include <cstdint>

struct Document;
struct DocumentView;

// 1 when the file was loaded (or an empty document made for no path), 0
// otherwise: the file shows in another view (unless force), or the load
// failed and the view shows an empty document.
int OpenIntoView(Document* document, DocumentView* view, const char* path, int format, int fromTemplate, int setTitle,
                 int force);
void ShowLoadedDocument(Document* document, DocumentView* view, int fromTemplate, int setTitle);
// Caret, text tool, no objects, 100 % zoom and the view's origin at the first page.
void ResetViewState(DocumentView* view);
void ResetViewOrigin(DocumentView* view);
// The horizontal origin at which the first section's text stands a little
// right of the window's left edge, as a document is first shown.
int32_t StandardOriginX(const Document* document);
void UpdateViewStripsAndRulers(DocumentView* view);
