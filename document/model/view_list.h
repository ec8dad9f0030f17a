// The list of all document views, newest first, and the making of a view.
#pragma once
#include "wince/api/types.h"

struct Document;
struct DocumentView;

DocumentView*& ViewListHead();

// A new view of the document, attached to its main text, at the head of the
// list of all views and of the document's own views; NULL when out of
// memory. Without a window the view is marked as having none.
DocumentView* CreateView(HWND window, Document* document);
