/*
 * Keeps one table of routines and forwards each call to its entry, or answers with a default when
 * the entry is null.
 */
#include "layout/formatter/view_layout_hooks.h"

namespace {

// Static storage starts with null entries, so the calls work before SetViewLayoutHooks has run.
ViewLayoutHooks viewLayoutHooks;

}  // namespace

// Replaces the whole table: an entry that is null in hooks goes back to its default.
void SetViewLayoutHooks(const ViewLayoutHooks& hooks) { viewLayoutHooks = hooks; }

int ViewPointerDragging() { return viewLayoutHooks.pointerDragging ? viewLayoutHooks.pointerDragging() : 0; }

void UpdateViewScrollBars(DocumentView* view) {
    if (viewLayoutHooks.updateScrollBars) viewLayoutHooks.updateScrollBars(view);
}

void KeepViewWithinDocument(Document* document, DocumentView* view) {
    if (viewLayoutHooks.keepWithinDocument) viewLayoutHooks.keepWithinDocument(document, view);
}

void ShowViewPageStatus(Document* document, int page, int pageCount, int updateNow) {
    if (viewLayoutHooks.showPageStatus) viewLayoutHooks.showPageStatus(document, page, pageCount, updateNow);
}

int ViewCaretRect(DocumentView* view, RECT* out) {
    return viewLayoutHooks.caretRect ? viewLayoutHooks.caretRect(view, out) : 0;
}

int ViewPageAtWindowY(DocumentView* view, int32_t y) {
    return viewLayoutHooks.pageAtWindowY ? viewLayoutHooks.pageAtWindowY(view, y) : 0;
}

void PrepareViewContext(DrawingContext* context, const DocumentView* view) {
    if (viewLayoutHooks.prepareContext) viewLayoutHooks.prepareContext(context, view);
}
