// The footnotes of a page: the note frames placed on it and the separator
// line above the first of them.
#pragma once

struct Document;
struct DocumentView;
struct DrawingContext;
struct PageObjectList;

// 0 drawn, or the first frame's result that was not 0.
int DrawPageNotes(Document* document, DocumentView* view, PageObjectList* entry, int page, DrawingContext* context,
                  int flags);
