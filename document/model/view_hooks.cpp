/*
 * Passes requests from the model and editing code on to routines the views have registered. There
 * are four independent hook sets, each replaced as a whole by its setter and shared by all views.
 * Each wrapper tests its own pointer, so a set may be filled in part. Without a routine, a wrapper
 * does nothing or returns 0 or null, except ReleaseViewContext, which still counts down the view's
 * lock count.
 */
#include "document/model/view_hooks.h"

#include "document/model/document_view.h"

namespace {

// Static storage starts out zeroed, so every hook is null until its setter runs.
ViewSelectionHooks selectionHooks;
ViewContextHooks contextHooks;
ViewToolHooks toolHooks;
ViewPointHooks pointHooks;

}  // namespace

// Copies the struct, so the caller's may be temporary. A member left null switches that routine
// off, even if an earlier call had set it.
void SetViewSelectionHooks(const ViewSelectionHooks& hooks) { selectionHooks = hooks; }

int SetViewSelection(TextFlow* flow, DocumentView* view, const TextPosition* cursor, const TextPosition* anchor) {
    return selectionHooks.setSelection ? selectionHooks.setSelection(flow, view, cursor, anchor) : 0;
}

void ShowViewSelection(DocumentView* view, int show) {
    if (selectionHooks.setSelectionVisible) selectionHooks.setSelectionVisible(view, show);
}

void PlaceViewCaret(DocumentView* view) {
    if (selectionHooks.placeCaret) selectionHooks.placeCaret(view);
}

// The result is an x coordinate, so 0 does not tell a missing hook from a real position.
int LocateViewCursor(TextFlow* flow, DocumentView* view, CursorState* state) {
    return selectionHooks.computeCursorCoordinates ? selectionHooks.computeCursorCoordinates(flow, view, state) : 0;
}

int SnapToFieldStart(TextPosition* position) {
    return selectionHooks.snapPositionToField ? selectionHooks.snapPositionToField(position) : 0;
}

// Without a hook the 0 reads the same as having no text selection to collapse.
int CollapseViewSelection(DocumentView* view, int toEnd, int redraw) {
    return selectionHooks.collapseSelection ? selectionHooks.collapseSelection(view, toEnd, redraw) : 0;
}

int MoveViewCursorToFlowStart(DocumentView* view, int extend) {
    return selectionHooks.cursorFlowStart ? selectionHooks.cursorFlowStart(view, extend) : 0;
}

int MoveViewCursorToFlowEnd(DocumentView* view, int extend) {
    return selectionHooks.cursorFlowEnd ? selectionHooks.cursorFlowEnd(view, extend) : 0;
}

void SetViewContextHooks(const ViewContextHooks& hooks) { contextHooks = hooks; }

// Callers have to check for null before measuring or drawing.
DrawingContext* AcquireViewContext(DocumentView* view) {
    return contextHooks.acquire ? contextHooks.acquire(view) : nullptr;
}

void ReleaseViewContext(DocumentView* view) {
    if (contextHooks.release) {
        // The registered routine has sole charge of the release; returning here keeps the count
        // from being lowered a second time.
        contextHooks.release(view);
        return;
    }
    // Without views a context was never taken; a count set by hand still runs down.
    if (view->lockCount > 0) --view->lockCount;
}

void SetViewToolHooks(const ViewToolHooks& hooks) { toolHooks = hooks; }

void SetViewToolOf(DocumentView* view, int tool, int capture) {
    if (toolHooks.setTool) toolHooks.setTool(view, tool, capture);
}

void UpdateViewStrips(DocumentView* view) {
    if (toolHooks.updateStrips) toolHooks.updateStrips(view);
}

void SyncViewObjectSelection(DocumentView* view) {
    if (toolHooks.syncObjectSelection) toolHooks.syncObjectSelection(view);
}

void ScrollViewCursorIntoView(DocumentView* view, int repaint) {
    if (toolHooks.scrollCursorIntoView) toolHooks.scrollCursorIntoView(view, repaint);
}

void ScrollViewToArea(TextFlow* flow, DocumentView* view, int32_t block, int32_t x, int32_t y, int32_t width,
                      int32_t height, int32_t heightLimit, int mode, int repaint) {
    if (toolHooks.scrollTo) toolHooks.scrollTo(flow, view, block, x, y, width, height, heightLimit, mode, repaint);
}

void SetViewPointHooks(const ViewPointHooks& hooks) { pointHooks = hooks; }

// Block 0 is also a valid answer, so the result does not show whether a hook ran.
int WindowPointToBlock(TextFlow* flow, DocumentView* view, int32_t* x, int32_t* y) {
    return pointHooks.windowToBlock ? pointHooks.windowToBlock(flow, view, x, y) : 0;
}
