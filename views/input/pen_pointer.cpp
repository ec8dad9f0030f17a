/*
 * Turns pen messages into actions of the view's current tool and keeps the one pointer state that
 * selection, scrolling and object drags share. PenDown records the press and sets dragState,
 * TrackPointer carries the drag on for moves and idle repetitions, and PenUp or EndPenTracking
 * finishes it or gives it up. Window pixels are converted to page coordinates by
 * WindowToPagePoint, which needs the view's drawing context, so the handlers acquire that first
 * and release it on the way out. Rubber-band tools end in FinishInsertTool, which returns the view
 * to a text or object tool before it creates anything.
 */
#include "views/input/pen_pointer.h"

#include <utility>

#include "controls/controls.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "editing/objects/frame_insertion.h"
#include "editing/outline/outline_levels.h"
#include "layout/painter/view_painter.h"
#include "objects/interface/form_field_clicks.h"
#include "objects/interface/form_fields.h"
#include "objects/interface/link_tool.h"
#include "objects/interface/object_dialog_hooks.h"
#include "objects/interface/object_drags.h"
#include "objects/interface/pen_tools/drawing_tools.h"
#include "objects/interface/pen_tools/picture_tool.h"
#include "objects/interface/selection/object_finding.h"
#include "platform/drawing/drawing_context.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "tables/interface/table_insertion.h"
#include "views/cursor/cursor_state.h"
#include "views/cursor/scrolling.h"
#include "views/cursor/selection.h"
#include "views/input/pen_hits.h"
#include "views/input/view_tools.h"
#include "views/window/view_context.h"
#include "views/window/zoom.h"
#include "wince/api/user.h"

namespace {

// Static storage starts zeroed, so dragState begins as kDragNone. There is one state for the whole
// program, not one for each view.
PointerState pointerState;
uint8_t selectionDragActive;

}  // namespace

PointerState& ThePointerState() { return pointerState; }
uint8_t& SelectionDragActive() { return selectionDragActive; }

namespace {

// Cursor resources of the pen, by cursor number; text tools show the text
// cursor, object selection the arrow.
constexpr int kFirstPenCursor = 2200;
// The text cursor lies outside the numbered range, so PenCursorId picks it before adding to the
// base.
constexpr int kTextCursor = 2114;

// While the capture is held the pen can be left of or above the window. The cast through int16_t
// keeps such coordinates negative: 0xFFFB becomes -5, not 65531.
int32_t SignedLow(LPARAM value) { return static_cast<int16_t>(static_cast<uint32_t>(value) & 0xFFFF); }
int32_t SignedHigh(LPARAM value) { return static_cast<int16_t>((static_cast<uint32_t>(value) >> 16) & 0xFFFF); }

// This relies on the text tools having adjacent numbers from kToolText to kToolRows.
bool IsText(int32_t tool) { return tool >= kToolText && tool <= kToolRows; }

// A text tool with an object selection acts as the object tool.
int32_t EffectiveTool(const DocumentView* view) {
    // PenUp and PenDoubleClick go by this. PenDown switches on the view's own tool and asks
    // ObjectAtPenPoint what was hit, because the press itself may change the kind of selection.
    return IsText(view->tool) && view->selectionKind == kSelectionObjects ? kToolObjects : view->tool;
}

// The point on the press page, where drags of objects and rubber bands are measured.
void ToPressPage(DocumentView* view, int32_t* x, int32_t* y) {
    // Measuring against the press page keeps start and end of a drag in one coordinate system,
    // even when the pen has moved over another page.
    WindowToPagePoint(view->document->mainFlow, view, ThePointerState().pressPage, x, y);
}

int TextTrackCursor(Document* document, TextFlow* flow, DocumentView* view, int32_t x, int32_t y, int page, int mode) {
    // Both states must hold: the pen is down and the press was on selected text. Then the
    // selection stays as it is and only the drop cursor is worked out; otherwise the selection
    // follows the point.
    if (ThePointerState().dragState != kDragNone && SelectionDragActive())
        return DropCursorAtPoint(document, x, y, page);
    return ExtendSelectionToPoint(flow, view, x, y, page, mode);
}

// A press that the link command sends holds background work back until the
// link tool is back at choosing a source, and then returns to the object tool.
void PressLinkTool(DocumentView* view, int32_t x, int32_t y, int page, uint32_t keyFlags) {
    PointerState& pen = ThePointerState();
    // The flag is set together with the suspension, so the second press of the same link does not
    // suspend the background work again.
    if ((keyFlags & kPenSuspendsBackground) && !(pen.flags & kLinkFromCommand)) {
        pen.flags |= kLinkFromCommand;
        SuspendBackgroundWork();
    }
    LinkToolPress(view, x, y, page);
    if ((pen.flags & kLinkFromCommand) && view->tool == kToolLinkFrames) SetViewTool(view, kToolObjects, 0);
}

}  // namespace

// The drop cursors 18 and 19 become resources 2218 and 2219. The tool numbers are cursor numbers
// too, which lets TrackPointer hand a tool straight through.
int PenCursorId(int cursorNumber) {
    if (cursorNumber == kToolNone || cursorNumber == kToolObjects) return kArrowCursor;
    if (IsText(cursorNumber) || cursorNumber == kPenCursorTurnedText) return kTextCursor;
    return kFirstPenCursor + cursorNumber;
}

void WindowToPagePoint(TextFlow* flow, DocumentView* view, int page, int32_t* x, int32_t* y) {
    // Without a context the point stays in window pixels. Otherwise the page transformation
    // remains set on the context afterwards, so a later conversion for another page must set it
    // again, as each call here does.
    if (!view->context) return;
    SetFrameTransform(flow, view, page, view->context);
    POINT p = {*x, *y};
    DeviceToLogicalPoints(view->context, &p, 1);
    *x = p.x;
    *y = p.y;
}

void TrackPointer(Document* document, TextFlow* flow, DocumentView* view, int32_t x, int32_t y, uint32_t keyFlags,
                  int mode) {
    PointerState& pen = ThePointerState();
    pen.keyFlags = keyFlags;
    // -1 means that no branch chose a cursor, and the one on the screen is left alone.
    int cursor = -1;
    // x and y are overwritten with coordinates of the page under the pen. The drag branches and
    // the stored last point still need the window pixels.
    const int32_t windowX = x, windowY = y;
    const bool held = pen.dragState != kDragNone;
    if (!view->active || (document->flags & kDocReadingFile)) {
        cursor = kToolObjects;
    } else {
        // Scrolling comes before the page is looked up, so the page is the one now under the pen.
        // A scroll also raises an idle repetition to mode 1: the content moved under a resting
        // pen, and object and rubber-band drags act only in that mode.
        if (held && AutoScrollWhileDragging(document, view, x, y)) mode = 1;
        DrawingContext* context = AcquireViewDC(view);
        const int page = PageAtWindowY(view, y);
        WindowToPagePoint(document->mainFlow, view, page, &x, &y);
        int32_t tool = view->tool;
        bool act = true;
        if (IsText(tool)) {
            // A held pen with objects selected goes on as an object drag. A hovering pen is tested
            // first: over the selected object it acts as the object tool, over another object it
            // shows the arrow and does nothing more, and over text the text tool stays.
            if (held && view->selectionKind == kSelectionObjects) {
                tool = kToolObjects;
            } else if (!held && context) {
                DocObject* object = nullptr;
                const int hit = ObjectAtPenPoint(view, x, y, page, &object);
                if (hit == 2 && view->selectionKind == kSelectionObjects) {
                    tool = kToolObjects;
                } else if (hit != 0) {
                    cursor = kToolObjects;
                    act = false;
                }
            }
        }
        if (act && context) {
            if (IsText(tool)) {
                cursor = TextTrackCursor(document, flow, view, x, y, page, mode);
            } else if (tool == kToolObjects && mode == 1) {
                if (!held) {
                    cursor = CursorAtPoint(view, x, y, page);
                } else {
                    int32_t px = windowX, py = windowY;
                    ToPressPage(view, &px, &py);
                    DragObjectMove(view, px, py, pen.pressPage, keyFlags);
                }
            } else if (IsRubberBandTool(tool) && mode == 1) {
                cursor = tool;
                // A rubber band keeps the plain kDragText state during its drag, and its shape is
                // told from the tool alone.
                if (held && pen.dragState == kDragText) {
                    int32_t px = windowX, py = windowY;
                    ToPressPage(view, &px, &py);
                    TrackInsertDrag(view->document, view, px, py, pen.pressPage, keyFlags, tool);
                }
            } else if (IsLinkTool(tool) && mode == 1) {
                cursor = LinkToolMove(view, x, y, page);
            } else if (tool == kToolNone) {
                cursor = kToolNone;
            }
        }
        if (context) ReleaseViewDC(view);
    }
    if (cursor != -1) SetAppCursor(PenCursorId(cursor));
    // Stored in window pixels, since the idle step feeds this point back in as a new window point.
    pen.lastX = windowX;
    pen.lastY = windowY;
}

void PenDown(Document* document, TextFlow* flow, DocumentView* view, uint32_t keyFlags, LPARAM point) {
    CloseOpenDropDown();
    if (view->tool == kToolNone || !view->window) return;
    PointerState& pen = ThePointerState();
    int32_t x = SignedLow(point), y = SignedHigh(point);
    pen.lastX = x;
    pen.lastY = y;
    pen.keyFlags = keyFlags;
    pen.dragAborted = 0;
    DrawingContext* context = AcquireViewDC(view);
    if (!context) return;
    // The press page and point are recorded before the focus test, and object and rubber-band
    // drags measure against this page until the release.
    pen.pressPage = PageAtWindowY(view, y);
    WindowToPagePoint(document->mainFlow, view, pen.pressPage, &x, &y);
    pen.pressX = x;
    pen.pressY = y;
    // The idle step clears the idle target once nothing is left to do. Setting it again keeps idle
    // messages coming while the pen is held, which scrolling with a resting pen depends on.
    if (HWND frame = TheProgramFacts()->frameWindow) SetIdleTargetWindow(frame);
    // With the capture, moves and the release reach this view even when the pen leaves its window.
    SetCapture(view->window);
    if (GetFocus() != view->window) {
        SetFocus(view->window);
        // The first tap into another view only brings it forward.
        if (!(pen.flags & kContextPress)) {
            ReleaseCapture();
            ReleaseViewDC(view);
            return;
        }
    }
    // Set only after the focus test, so a tap that merely brings the view forward leaves no drag
    // behind. The handlers below may replace it with a drag value of their own.
    pen.dragState = kDragText;
    const int page = pen.pressPage;
    switch (view->tool) {
        case kToolText: {
            DocObject* object = nullptr;
            if (ObjectAtPenPoint(view, x, y, page, &object) && object)
                PressObject(view, object, x, y, page, keyFlags);
            else
                PressTextAtPoint(flow, view, x, y, page, keyFlags);
            break;
        }
        case kToolOutlineSection:
            SelectOutlineBranch(flow, view, x, y);
            break;
        case kToolRows:
            SelectRowAtPoint(flow, view, x, y, page);
            break;
        case kToolObjects:
            HandleObjectMouseDown(view, x, y, page, keyFlags);
            break;
        case kToolLinkFrames:
        case kToolLinkTarget:
            PressLinkTool(view, x, y, page, keyFlags);
            break;
        default:
            // The band gets the press twice, in window pixels and in page coordinates.
            if (IsRubberBandTool(view->tool)) StartInsertDrag(document, view, pen.lastX, pen.lastY, x, y, page);
            break;
    }
    ReleaseViewDC(view);
}

void PenUp(DocumentView* view, uint32_t keyFlags, LPARAM point) {
    if (view->tool == kToolNone) return;
    PointerState& pen = ThePointerState();
    const int32_t tool = EffectiveTool(view);
    // The release ends the drag itself: giving up the capture must not cancel it first.
    const int32_t held = pen.dragState;
    pen.dragState = kDragNone;
    if (view->window && GetCapture() == view->window) ReleaseCapture();
    pen.keyFlags = keyFlags;
    int32_t x = SignedLow(point), y = SignedHigh(point);
    DrawingContext* context = AcquireViewDC(view);
    if (context && (tool == kToolText || tool == kToolRows)) {
        // A text release is judged on the page now under the pen, while an object drag below ends
        // in the coordinates of the press page.
        const int page = PageAtWindowY(view, y);
        WindowToPagePoint(view->document->mainFlow, view, page, &x, &y);
        if (held != kDragNone) ReleaseTextButton(view->currentFlow, view, x, y, page);
    } else if (context && tool == kToolObjects) {
        // If the state is still kDragText, no object drag began, and the release has nothing to
        // finish.
        if (held != kDragText && held != kDragNone) {
            ToPressPage(view, &x, &y);
            FinishObjectDrag(view, x, y, pen.pressPage, keyFlags);
        }
    } else if (IsRubberBandTool(tool) && held != kDragNone) {
        FinishInsertTool(view->document, view, tool);
    }
    if (context) ReleaseViewDC(view);
    // Cleared once more, whatever state the handlers above have left.
    pen.dragState = kDragNone;
}

void EndPenTracking(DocumentView* view) {
    PointerState& pen = ThePointerState();
    const int32_t held = pen.dragState;
    if (held == kDragNone) return;
    // Cleared before the cleanup, so that a nested call during it returns at once. dragAborted
    // stays 1 until the next press.
    pen.dragState = kDragNone;
    pen.dragAborted = 1;
    SelectionDragActive() = 0;
    // The band tool is tested first because its drags also run under kDragText, which the second
    // branch leaves out.
    if (IsRubberBandTool(view->tool))
        FinishInsertTool(view->document, view, -1);
    else if (held != kDragText)
        CancelObjectDrag(view);
}

void FinishInsertTool(Document* document, DocumentView* view, int tool) {
    SetAppCursor(kWaitCursor);
    ThePointerState().dragState = kDragNone;
    // An insert tool serves a single drag: the view goes back to objects if it came from an
    // object-selecting tool, else to text.
    SetViewTool(view, IsObjectSelectingTool(view->previousTool) ? kToolObjects : kToolText, 0);
    if (tool != kToolZoomRectangle) SyncObjectSelection(view);
    DraggedFrame* band = TheDraggedFrame();
    if (DrawingContext* context = AcquireViewDC(view)) {
        // Drawn while the rectangle still has its corners in the order of the drag; they are
        // sorted only afterwards.
        if (SetFrameTransform(document->mainFlow, view, band->page, context)) DrawTrackingShape(context, tool);
        ReleaseViewDC(view);
    }
    int flipX = 0, flipY = 0;
    // The creating functions get sorted corners. With rect[0] 500 and rect[2] 300 the two are
    // swapped to 300 and 500, and flipX keeps the direction, which a line needs in order to slope
    // the right way.
    if (band->rect[2] < band->rect[0]) {
        std::swap(band->rect[0], band->rect[2]);
        flipX = 1;
    }
    if (band->rect[3] < band->rect[1]) {
        std::swap(band->rect[1], band->rect[3]);
        flipY = 1;
    }
    SetAppCursor(kArrowCursor);
    switch (tool) {
        case kToolTextFrame:
            InsertDrawnFrame(document, view);
            break;
        case kToolZoomRectangle: {
            // A copy is passed, so the zoom does not work on the shared band itself.
            const int32_t rect[4] = {band->rect[0], band->rect[1], band->rect[2], band->rect[3]};
            ZoomToRectangle(document, view, band->page, rect, 1);
            break;
        }
        case kToolLine:
        case kToolRectangle:
        case kToolRoundedRectangle:
        case kToolEllipse:
            CreateShapeByTool(document, view, tool, flipX, flipY);
            break;
        case kToolPicture:
            InsertPictureByTool(document, view);
            break;
        case kToolCheckBoxField:
        case kToolDropDownField:
        case kToolTextField:
            InsertFormFieldObject(document, view, tool);
            break;
        case kToolTable:
            InsertTableObjectAtPoint(document, view);
            break;
        // A cancelled drag, with tool -1, ends here: the tool has been switched back and nothing
        // is created.
        default:
            break;
    }
}

void PenDoubleClick(DocumentView* view, uint32_t, LPARAM point) {
    if (view->tool == kToolNone || !view->window) return;
    const int32_t tool = EffectiveTool(view);
    // These stay in window pixels because DoubleTapText converts them itself; the object case
    // converts its own copies.
    const int32_t x = SignedLow(point), y = SignedHigh(point);
    DrawingContext* context = AcquireViewDC(view);
    if (!context) return;
    switch (tool) {
        case kToolText:
            DoubleTapText(view, x, y, view->document);
            break;
        case kToolOutlineSection:
            ToggleOutlineBranch(view, 0);
            break;
        case kToolRows:
            SelectParagraphAtCursor(view);
            break;
        case kToolObjects: {
            // Only a double tap on the selected object opens it: one beside it leaves the selection be.
            int32_t px = x, py = y;
            const int page = PageAtWindowY(view, y);
            WindowToPagePoint(view->document->mainFlow, view, page, &px, &py);
            DocObject* hit = nullptr;
            if (!view->currentObject || ObjectAtPenPoint(view, px, py, page, &hit) != 2) break;
            // A drop-down field opens its list, other objects their properties.
            if (view->currentObject->kind == kObjectDropDown)
                OpenDropDownList(view, view->currentObject);
            else
                OpenObjectProperties(view->document, view);
            break;
        }
        default:
            break;
    }
    ReleaseViewDC(view);
}
