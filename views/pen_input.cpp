// Interim service: the pen presses, drags and releases of the text tools, until pen input is built.
#include "views/pen_input.h"

#include "document/model/document.h"
#include "layout/painter/view_painter.h"
#include "platform/drawing/drawing_context.h"
#include "views/cursor_state.h"
#include "views/document_view.h"
#include "views/scrolling.h"
#include "views/selection.h"
#include "views/view_context.h"
#include "wince/api/user.h"

PointerState ThePointerState;
uint8_t SelectionDragActive;

namespace {

// The halves are signed because a captured pen can leave the window: 0xFFFB means -5, not 65531.
int32_t SignedLow(LPARAM value) { return static_cast<int16_t>(static_cast<uint32_t>(value) & 0xFFFF); }
int32_t SignedHigh(LPARAM value) { return static_cast<int16_t>((static_cast<uint32_t>(value) >> 16) & 0xFFFF); }

}  // namespace

void WindowToPagePoint(TextFlow* flow, DocumentView* view, int page, int32_t* x, int32_t* y) {
    // Without a context the point comes back unchanged, still in window pixels.
    if (!view->context) return;
    SetFrameTransform(flow, view, page, view->context);
    POINT p = {*x, *y};
    DeviceToLogicalPoints(view->context, &p, 1);
    *x = p.x;
    *y = p.y;
}

void PenDown(Document* document, TextFlow* flow, DocumentView* view, uint32_t keyFlags, LPARAM point) {
    if (!IsTextTool(view) || !view->window) return;
    int32_t x = SignedLow(point), y = SignedHigh(point);
    // Capture keeps moves and the release coming when the pen leaves the window.
    SetCapture(view->window);
    PointerState& pen = ThePointerState;
    pen.dragState = kDragText;
    pen.keyFlags = keyFlags;
    pen.lastX = x;
    pen.lastY = y;
    // The page is found from the window y, so this must precede the conversion, which overwrites x
    // and y.
    pen.pressPage = PageAtWindowY(view, y);
    WindowToPagePoint(document->mainFlow, view, pen.pressPage, &x, &y);
    PressTextAtPoint(flow, view, x, y, pen.pressPage, keyFlags);
}

void PenUp(DocumentView* view, uint32_t keyFlags, LPARAM point) {
    PointerState& pen = ThePointerState;
    // A release without a recorded press is ignored. The drag state and capture are ended before
    // the tool is checked, so a tool change during the drag can't leave them set.
    if (pen.dragState == kDragNone) return;
    ReleaseCapture();
    pen.dragState = kDragNone;
    pen.keyFlags = keyFlags;
    if (!IsTextTool(view)) return;
    int32_t x = SignedLow(point), y = SignedHigh(point);
    const int page = PageAtWindowY(view, y);
    WindowToPagePoint(view->document->mainFlow, view, page, &x, &y);
    ReleaseTextButton(view->currentFlow, view, x, y, page);
}

void TrackPointer(Document* document, TextFlow* flow, DocumentView* view, int32_t x, int32_t y, uint32_t, int mode) {
    PointerState& pen = ThePointerState;
    if (mode == 1) {
        // Stored before the conversion below, since the last point is kept in window pixels.
        pen.lastX = x;
        pen.lastY = y;
    }
    if (!IsTextTool(view)) return;
    const bool held = pen.dragState == kDragText;
    if (held) AutoScrollWhileDragging(document, view, x, y);
    // While selected text is being dragged the view may scroll, but the selection stays as it is.
    if (held && SelectionDragActive) return;
    // Looked up after the scrolling, which can bring another page under the same window point.
    const int page = PageAtWindowY(view, y);
    WindowToPagePoint(document->mainFlow, view, page, &x, &y);
    ExtendSelectionToPoint(flow, view, x, y, page, 1);
}
