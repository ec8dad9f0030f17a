/*
 * Places a view's cursor and anchor at the ends of a flow. ResetViewToFlow attaches the view and
 * writes its state directly, while PlaceCursorInFlow works out two positions and hands them to
 * SetViewSelection.
 */
#include "editing/text/flow_cursor.h"

#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "document/model/view_hooks.h"
#include "document/objects/text_frames.h"
#include "editing/text/text_positions.h"

int ResetViewToFlow(TextFlow* flow, DocumentView* view, bool atStart) {
    if (!AttachViewToFlow(flow, view)) return 0;
    TextPosition position{};
    const int found = atStart ? FlowStartPosition(flow, view, &position) : FlowEndPosition(flow, view, &position, 0);
    if (found == kPositionFailed) return 0;
    // The positions are written only once one was found; a failure above keeps the old ones,
    // though the view may already be attached to the flow.
    view->cursor.position = position;
    view->anchor.position = position;
    view->cursor.state = 2;
    view->selectionKind = kSelectionCaret;
    LocateViewCursor(flow, view, &view->cursor);
    return 1;
}

int PlaceCursorInFlow(TextFlow* flow, DocumentView* view, int32_t mode) {
    TextPosition start{}, end{};
    if (FlowStartPosition(flow, view, &start) == kPositionFailed) return 0;
    // Both ends begin at the start; the whole-flow modes move the cursor alone, which leaves the
    // anchor there.
    TextPosition anchor = start, cursor = start;
    if (mode == kCursorAtEnd || mode == kCaretAtEnd || mode == kSelectWhole || mode == kSelectWholeToo) {
        if (FlowEndPosition(flow, view, &end, 0) == kPositionFailed) return 0;
        cursor = end;
        if (mode == kCursorAtEnd || mode == kCaretAtEnd) anchor = end;
    }
    return SetViewSelection(flow, view, &cursor, &anchor);
}

int PlaceCursorInFrameText(DocumentView* view, DocObject* frame, int32_t mode) {
    // The cast requires a text frame, as the kind is not checked here.
    TextFlow* flow = static_cast<TextFrameObject*>(frame)->flow;
    return flow ? PlaceCursorInFlow(flow, view, mode) : 0;
}
