/*
 * Switches a view between text and object tools and keeps cursor, capture, selection marks, strips
 * and rulers in step with the choice. SelectToolCommand passes its tool straight to SetViewTool,
 * while RunToolCommand first turns a command kind into a tool and may toggle form mode.
 * SetViewTool takes the selection marks off under the old tool, stores the new one and shows the
 * marks again. Tool numbers are judged by range: whatever lies outside the text range counts as an
 * object tool. SyncObjectSelection goes the other way and fits the selection kind to the current
 * object without changing the tool.
 */
#include "views/input/view_tools.h"

#include <cstring>

#include "commandbars/commandbars.h"
#include "dialogs/dialogs.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/table_cells.h"
#include "editing/undo/undo_history.h"
#include "layout/painter/selection_marks.h"
#include "objects/interface/link_tool.h"
#include "objects/interface/object_command_states.h"
#include "objects/interface/selection/object_selection.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "views/commands/strip_states.h"
#include "views/cursor/selection.h"
#include "views/cursor/selection_visibility.h"
#include "views/documents/document_titles.h"
#include "views/input/pen_pointer.h"
#include "views/rulers/horizontal_ruler.h"
#include "views/rulers/ruler_drag.h"
#include "views/rulers/vertical_ruler.h"
#include "views/window/zoom.h"
#include "wince/api/user.h"

namespace {

bool IsText(int32_t tool) { return tool >= kToolText && tool <= kToolRows; }

void CheckSelectionTool(int objectTool) {
    BroadcastToStrips(kSelectionToolCommand, kStripCheckMessage, objectTool ? 1 : 0, 0);
}

// The tool changes between a text tool and an object tool, or involves the
// tools whose marks are the object selection.
bool ChangeHidesSelection(int32_t from, int32_t to) {
    return IsText(from) != IsText(to) || IsObjectSelectingTool(from) || IsObjectSelectingTool(to);
}

// Leaving form mode asks for the document's form password when it has one.
int FormPasswordAccepted(Document* document) {
    const char* password = document->fileSettings.protectionPassword;
    // The flag still shows the mode before the toggle, so entering form mode, or leaving it with
    // no password set, passes without a dialog.
    if (!(document->options & kDocFormMode) || password[0] == 0) return 1;
    char typed[kPasswordTextSize];
    if (!RunPasswordEntryDialog(kDialogFormPassword, typed, sizeof typed)) return 0;
    // The result is kept first because the typed text is cleared before either way out.
    const bool same = std::strncmp(typed, password, kProtectionPasswordSize) == 0;
    std::memset(typed, 0, sizeof typed);
    if (same) return 1;
    ShowMessageBox(nullptr, kTextWrongFormPassword, kTextFormPasswordCaption, MB_ICONEXCLAMATION);
    return 0;
}

// Flips the flag first and reads it back, so the ruler lock and the strip check show the new mode.
// Page layout is set on entering and on leaving alike.
void ToggleFormMode(DocumentView* view) {
    Document* document = view->document;
    document->options ^= kDocFormMode;
    const int on = (document->options & kDocFormMode) ? 1 : 0;
    SetRulerProperty(view->rulerWindow, kRulerLocked, on, 0);
    BroadcastToStrips(kFormModeCommand, kStripCheckMessage, on, 0);
    SetViewMode(view, kDocumentPageLayout);
    SetDocumentTitle(document, view->window, document->path[0] ? document->path : nullptr, kTextTitleSuffix);
}

}  // namespace

bool IsObjectToolNumber(int32_t tool) { return !IsText(tool); }

bool IsRubberBandTool(int32_t tool) {
    // Numbers 11 and 16 to 19 lie between the ranges and give false, so the three tests can't be
    // joined into one span.
    return (tool >= kToolTextFrame && tool <= kToolZoomRectangle) || (tool >= kToolLine && tool <= kToolEllipse) ||
           (tool >= kToolCheckBoxField && tool <= kToolTextField);
}

// Choosing the tool already in use skips the whole switch, except that the text tool then turns an
// object selection back into a caret. With capture 0, a capture held by this view's window is
// given up.
void SetViewTool(DocumentView* view, int tool, int capture) {
    SetStripButtonHot(nullptr, 0);
    // Stands before the comparison with the old tool, so choosing the same drawing tool again sets
    // a checkpoint too.
    if (tool >= kToolLine && tool <= kToolEllipse) UndoCheckpoint(0);
    const int32_t old = view->tool;
    if (tool == old) {
        if (tool == kToolText && view->selectionKind == kSelectionObjects) {
            SetSelectionVisible(view, 0);
            view->selectionKind = kSelectionCaret;
            SetSelectionVisible(view, 1);
        }
    } else {
        // For document kinds above kDocumentHeaderFooterView, an object tool other than the zoom
        // rectangle first needs the page layout view. Declining returns before the view's tool
        // fields change, so the old tool stays chosen.
        if (view->document->kind > kDocumentHeaderFooterView && !IsText(tool) && tool != kToolZoomRectangle) {
            if (!ConfirmSwitchToStandardView(view)) return;
        } else {
            CheckSelectionTool(IsText(tool) ? 0 : 1);
        }
        // An inactive view still gets its new tool, but its marks and strips are left alone; so it
        // is with the zoom rectangle.
        const bool drawsHere = view->active && tool != kToolZoomRectangle;
        // Must run before view->tool changes, while the view still describes the marks that are on
        // the screen.
        if (drawsHere && ChangeHidesSelection(old, tool)) SetSelectionVisible(view, 0);
        if (tool == kToolObjects) SelectOutermostGroup(view);
        if (IsLinkTool(old)) {
            LeaveLinkTool(view, old);
            // The flag is cleared together with the resume, so a later tool change can't resume
            // the background work a second time.
            if (ThePointerState().flags & kLinkFromCommand) {
                ThePointerState().flags &= ~kLinkFromCommand;
                ResumeBackgroundWork();
            }
        } else if (IsLinkTool(tool)) {
            SelectViewObject(view, nullptr, 0);
        }
        view->previousTool = static_cast<int8_t>(old);
        view->tool = tool;
        // The tool's own cursor appears when the pen is being captured or is already over the
        // view; elsewhere the arrow stays.
        SetAppCursor(capture || (view->window && PointerInWindow(view->window)) ? PenCursorId(tool) : kArrowCursor);
        if (capture && view->window) {
            SetCapture(view->window);
        } else if (view->window && GetCapture() == view->window) {
            ReleaseCapture();
        }
        view->textTool = IsText(tool) ? 1 : 0;
        if (drawsHere) {
            if (IsText(tool)) {
                // In a frame or a table cell the owning object becomes current. Other flows have
                // no owner object, and the current object is then left as it was.
                if (DocObject* owner = ObjectOfFlow(view->currentFlow)) view->currentObject = owner;
            } else if (view->currentObject && view->currentObject->kind == kObjectTable &&
                       (view->currentObject->flags & kObjectInline)) {
                SelectViewObject(view, nullptr, 0);
            }
            ShowToolStrips(view, tool);
            SetSelectionVisible(view, 1);
        }
        ResetRulerDrag();
        // Object tools turn the rulers into plain scales that guides are dragged from.
        SetRulerProperty(view->rulerWindow, kRulerObjectMode, view->textTool ? 0 : 1, 0);
        SetVerticalRulerProperty(view->verticalRulerWindow, kRulerObjectMode, view->textTool ? 0 : 1, 0);
    }
    // Repeated outside the branch because choosing the text frame tool again skips the switch, and
    // the first setting shows an arrow while the pointer is outside the view.
    if (tool == kToolTextFrame) SetAppCursor(PenCursorId(tool));
    UpdateObjectCommandStates(view->document, view);
}

int SelectToolCommand(DocumentView* view, int tool, int capture) {
    SetViewTool(view, tool, capture);
    return 1;
}

// While the view is inactive or a drag is running, the command changes nothing and still returns
// 1. Form mode ends in the text tool. A toggle from kToolRows, a text tool, becomes kind 1 and so
// selects kToolObjects; from an object tool it becomes kind 0, the text tool.
int RunToolCommand(DocumentView* view, int kind) {
    SetAppCursor(kWaitCursor);
    if (view->active && ThePointerState().dragState == kDragNone) {
        if (kind == kToolCommandFormMode) {
            if (!FormPasswordAccepted(view->document)) {
                SetAppCursor(kArrowCursor);
                return 0;
            }
            ToggleFormMode(view);
            kind = kToolCommandText;
        }
        if (kind == kToolCommandToggle) kind = IsText(view->tool) ? kToolCommandObjects : kToolCommandText;
        SetViewTool(view, kind ? kToolObjects : kToolText, 0);
    }
    SetAppCursor(kArrowCursor);
    return 1;
}

void ShowToolStrips(DocumentView* view, int tool) {
    // A drawing or insert tool makes one object and falls back: the strips of
    // the tool it came from stay, so that the page does not jump as they change.
    if (IsRubberBandTool(tool)) return;
    int flags = kStripsObjects;
    // The outline test comes first: an outline keeps its own strips whichever tool is chosen.
    if (view->document->kind == kDocumentOutline)
        flags = kStripsOutline;
    else if (IsText(tool))
        flags = kStripsText;
    ShowContextStrips(kStripContextDocument, flags);
    CheckSelectionTool(!IsText(tool));
}

DocObject* ObjectOfFlow(TextFlow* flow) {
    if (!flow) return nullptr;
    switch (flow->flags & kFlowKindMask) {
        case kFlowFrame:
            // The owner may be cast to an object for a frame's flow alone; a cell's flow has to be
            // looked up through its table.
            return static_cast<DocObject*>(flow->owner);
        case kFlowCell:
            return CellFlowTableObject(flow);
        default:
            return nullptr;
    }
}

// The client corners are moved to screen coordinates, where the cursor position is given. Right
// and bottom edges are outside: a client area 200 pixels wide starting at screen x 10 covers 10 to
// 209. A failed query counts as outside.
int PointerInWindow(HWND window) {
    POINT pointer;
    RECT client;
    if (!GetCursorPos(&pointer) || !GetClientRect(window, &client)) return 0;
    POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
    ClientToScreen(window, &corners[0]);
    ClientToScreen(window, &corners[1]);
    return pointer.x >= corners[0].x && pointer.x < corners[1].x && pointer.y >= corners[0].y &&
                   pointer.y < corners[1].y
               ? 1
               : 0;
}

void SyncObjectSelection(DocumentView* view) {
    if (!IsText(view->tool)) return;
    int32_t kind = view->selectionKind;
    if (view->currentObject && kind != kSelectionObjects && view->tool != kToolZoomRectangle)
        kind = kSelectionObjects;
    else if (!view->currentObject && kind == kSelectionObjects)
        kind = kSelectionCaret;
    // An unchanged kind leaves the marks untouched. Otherwise they are hidden under the old kind
    // and shown under the new one, so the assignment has to stay between the two calls.
    if (kind == view->selectionKind) return;
    SetSelectionVisible(view, 0);
    view->selectionKind = kind;
    SetSelectionVisible(view, 1);
}

int ConfirmSwitchToStandardView(DocumentView* view) {
    if (ShowMessageBox(view->window, kTextSwitchToPageLayout, kTextMessageCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    SetViewMode(view, kDocumentPageLayout);
    return 1;
}
