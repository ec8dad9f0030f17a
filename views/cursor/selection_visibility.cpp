/*
 * Turns a view's caret or selection mark on or off and keeps selectionShown in step with the
 * request. A tool that is no text tool is dealt with first; for text tools selectionKind picks the
 * branch. Outside the caret case drawing depends on the flag having changed, since inverting twice
 * would undo itself: two calls with show 1 draw once.
 */
#include "views/cursor/selection_visibility.h"

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "layout/painter/selection_marks.h"
#include "tables/interface/cell_block_selection.h"
#include "views/cursor/cursor_state.h"
#include "views/cursor/selection.h"
#include "views/input/view_tools.h"
#include "views/window/view_context.h"
#include "wince/api/user.h"

namespace {

// Stores the new shown state; true when it changed.
bool Changes(DocumentView* view, int show) {
    const uint8_t shown = show ? 1 : 0;
    if (view->selectionShown == shown) return false;
    view->selectionShown = shown;
    return true;
}

}  // namespace

void SetSelectionVisible(DocumentView* view, int show) {
    const int32_t tool = view->tool;
    if (!IsTextTool(view)) {
        if (IsObjectSelectingTool(tool) && Changes(view, show)) InvertObjectSelection(view, show);
        return;
    }
    switch (view->selectionKind) {
        case kSelectionCaret:
            // A repeated show places the caret again, as no change test guards it. The system has
            // one caret per message queue, so a view without the focus must not destroy it.
            if (show)
                PlaceCaret(view);
            else if (view->hasFocus && view->window)
                DestroyCaret();
            view->selectionShown = show ? 1 : 0;
            return;
        case kSelectionText: {
            // The flag is stored before the checks below, so the request is remembered even when
            // nothing can be drawn.
            if (!Changes(view, show)) return;
            TextFlow* flow = view->currentFlow;
            if (!flow || !view->window) return;
            if (flow->document->kind == kDocumentHeaderFooterView && !(flow->flags & kFlowPageObjectText)) return;
            if (view->cursor.state == kCursorNotLaidOut || view->anchor.state == kCursorNotLaidOut) return;
            // Inverting is its own inverse: showing and hiding are the same drawing.
            DrawingContext* context = AcquireViewDC(view);
            if (!context) return;
            InvertTextSelection(context, flow, view, -1, &view->anchor, &view->cursor);
            ReleaseViewDC(view);
            return;
        }
        case kSelectionObjects:
            if (Changes(view, show)) InvertObjectSelection(view, show);
            return;
        case kSelectionCells:
            // The block is drawn with its table, which is drawn again with or without it.
            if (Changes(view, show)) RedrawCellBlock(view);
            return;
        default:
            Changes(view, show);
            return;
    }
}
