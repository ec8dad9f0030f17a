// What the formatter and the painter ask of the views that show the laid-out
// document. The views register these routines at start-up; unset, no pen
// drags, scroll bars and the status line stay as they are, no caret is shown
// and a window row lies on the first page.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct Document;
struct DocumentView;
struct DrawingContext;

struct ViewLayoutHooks {
    // 1 while the pen drags in a view: the formatter then leaves the cursor alone.
    int (*pointerDragging)();
    void (*updateScrollBars)(DocumentView* view);
    // Scrolls a view that stands beyond the end of a document that became shorter back to it.
    void (*keepWithinDocument)(Document* document, DocumentView* view);
    // The page number and count of the status line.
    void (*showPageStatus)(Document* document, int page, int pageCount, int updateNow);
    // The caret in window pixels; 1 when not empty.
    int (*caretRect)(DocumentView* view, RECT* out);
    // The page (index into the document's page list) of a window row.
    int (*pageAtWindowY)(DocumentView* view, int32_t y);
    // Sets zoom, text alignment and background of a view's drawing context.
    void (*prepareContext)(DrawingContext* context, const DocumentView* view);
};
void SetViewLayoutHooks(const ViewLayoutHooks& hooks);

int ViewPointerDragging();
void UpdateViewScrollBars(DocumentView* view);
void KeepViewWithinDocument(Document* document, DocumentView* view);
void ShowViewPageStatus(Document* document, int page, int pageCount, int updateNow);
int ViewCaretRect(DocumentView* view, RECT* out);
int ViewPageAtWindowY(DocumentView* view, int32_t y);
void PrepareViewContext(DrawingContext* context, const DocumentView* view);
