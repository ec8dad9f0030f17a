// Interim service: the list of document views, until the document views are built.
// The list of all document views, newest first.
#pragma once
#include "wince/api/types.h"

struct Document;
struct DocumentView;

extern DocumentView* ViewListHead;

// A new view of the document, at the head of the list of all views and of the
// document's own views; NULL when out of memory. Without a window the view is
// marked as having none.
DocumentView* CreateView(HWND window, Document* document);
