/*
 * Receives the window messages of a document view and hands them to the cursor, typing, pen,
 * scrolling, command and painting code. ViewInput is the entry; its answers are either
 * kInputNotHandled or a 16-bit result joined with kInputHandled, except for commands, whose result
 * goes back unchanged. Typing arrives on two ways that must agree: keys through KeyMessage, which
 * chooses between the object and the text keys, and characters through TypeViewCharacter. IdleStep
 * does the postponed work in small pieces while no input waits, and repeats pointer tracking while
 * the pen is held.
 */
#include "views/input/view_input.h"

#include "commandbars/commandbars.h"
#include "controls/core/control_messages.h"
#include "document/apply/format_sync.h"
#include "document/formats/char_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "editing/formatting/ruler_setters.h"
#include "editing/formatting/selection_apply.h"
#include "editing/objects/object_navigation.h"
#include "editing/text/paragraph_edits.h"
#include "editing/text/typing.h"
#include "language/language.h"
#include "layout/formatter/format_queue.h"
#include "layout/painter/view_painter.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/frame_messages.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/status_text.h"
#include "views/commands/command_table.h"
#include "views/commands/context_menus.h"
#include "views/commands/menu_state.h"
#include "views/commands/strip_list_items.h"
#include "views/cursor/cursor_movement.h"
#include "views/cursor/cursor_state.h"
#include "views/cursor/scrolling.h"
#include "views/cursor/selection.h"
#include "views/cursor/selection_visibility.h"
#include "views/documents/document_menus.h"
#include "views/documents/file_commands.h"
#include "views/documents/saving.h"
#include "views/input/object_tool_keys.h"
#include "views/input/pen_pointer.h"
#include "views/input/view_tools.h"
#include "views/rulers/horizontal_ruler.h"
#include "views/rulers/ruler_sync.h"
#include "views/window/document_frame.h"
#include "views/window/format_strip.h"
#include "views/window/status_fields.h"
#include "views/window/view_context.h"
#include "views/window/zoom.h"
#include "wince/api/user.h"

namespace {

constexpr uint8_t kCharTab = 9;
constexpr uint8_t kCharLineBreak = 10;
constexpr uint8_t kCharOptionalHyphen = 4;
constexpr uint8_t kCharNoBreakSpace = 160;
constexpr uint8_t kCharEscape = 27;
// The numeric pad and the main keyboard send different key codes for minus; TextToolKey treats
// both alike.
constexpr uint8_t kKeyMinusPad = 109;
constexpr uint8_t kKeyMinusMain = 189;

// The mask confines the answer to the low word: -1 becomes 0xFFFF and cannot spill into the bits
// above.
uint32_t Handled(uint32_t answer) { return kInputHandled | (answer & 0xFFFF); }

// In the header and footer view only flows marked as page object text can be edited; in other
// documents this check lets any flow pass.
bool EditableInHeaderView(const TextFlow* flow) {
    return flow->document->kind != kDocumentHeaderFooterView || (flow->flags & kFlowPageObjectText);
}

// The movement command of a cursor key, plain and with Ctrl.
int MoveByKey(DocumentView* view, uint8_t key, bool ctrl, int extend) {
    // A nonzero extend stretches the selection instead of moving the cursor alone; TextToolKey
    // passes the Shift state for it.
    switch (key) {
        case VK_PRIOR:
            return ctrl ? CursorWindowTop(view, extend) : CursorPageUp(view, extend);
        case VK_NEXT:
            return ctrl ? CursorWindowBottom(view, extend) : CursorPageDown(view, extend);
        case VK_END:
            return ctrl ? CursorFlowEnd(view, extend) : CursorEnd(view, extend);
        case VK_HOME:
            return ctrl ? CursorFlowStart(view, extend) : CursorHome(view, extend);
        case VK_LEFT:
            return ctrl ? CursorWordLeft(view, extend) : CursorLeft(view, extend);
        case VK_UP:
            return ctrl ? CursorParagraphUp(view, extend) : CursorUp(view, extend);
        case VK_RIGHT:
            return ctrl ? CursorWordRight(view, extend) : CursorRight(view, extend);
        case VK_DOWN:
            return ctrl ? CursorParagraphDown(view, extend) : CursorDown(view, extend);
        default:
            return 0;
    }
}

void ClearStatusMessage() {
    // Clears the message field, or spares a link message once, before the table field is emptied
    // in any case.
    ClearStatusMessageOnMove();
    SetStatusText(kStatusTableField, nullptr, 0);
}

// Relies on the tool numbers: what comes after kToolRows and does not select objects draws or
// inserts.
bool IsDrawingTool(int32_t tool) { return tool > kToolRows && !IsObjectSelectingTool(tool); }

// Alt+Tab leaves a drawing or insert tool for the tool it came from.
void LeaveDrawingTool(DocumentView* view) {
    // Read first, because giving up the capture can lead through WM_CAPTURECHANGED to
    // EndPenTracking, which ends the band and switches the tool itself.
    const int8_t previous = view->previousTool;
    ReleaseCapture();
    SetViewTool(view, IsObjectSelectingTool(previous) ? kToolObjects : kToolText, 0);
    ThePointerState().dragState = kDragNone;
}

uint32_t KeyMessage(DocumentView* view, LPARAM lParam) {
    // While selected text is being dragged, keys do nothing, so the selection cannot change under
    // the drag.
    if (SelectionDragActive()) return kInputNotHandled;
    CheckLowMemory(view->window);
    // The modified key travels in the high word of lParam: key code in its low byte, modifier bits
    // beside it.
    const auto key = static_cast<uint16_t>(static_cast<uint32_t>(lParam) >> 16);
    if ((key & 0xFF) == VK_TAB && (key & kKeyAlt) && IsDrawingTool(view->tool)) {
        LeaveDrawingTool(view);
        return Handled(0);
    }
    // A text tool with objects selected takes the object keys, the same rule the pen follows.
    if (!IsTextTool(view) || view->selectionKind == kSelectionObjects)
        return Handled(static_cast<uint32_t>(ObjectToolKey(view, key)));
    return Handled(static_cast<uint32_t>(TextToolKey(view->currentFlow, view, key)));
}

uint32_t RulerValue(DocumentView* view, WPARAM which, LPARAM value) {
    CheckLowMemory(view->window);
    // The meaning of value depends on which: a pointer to the tab stop's data, a signed 16-bit
    // indent in the low word, or both indents in one 32-bit value. kRulerTabStop + 2 addresses
    // index 2 of four.
    if (which >= kRulerTabStop && which < kRulerTabStop + 4)
        SetSelectionTabStop(view, static_cast<int>(which - kRulerTabStop), reinterpret_cast<const int32_t*>(value));
    else if (which >= kRulerLeftIndentValue && which <= kRulerRightIndentValue)
        ApplyParaAttribute(view, static_cast<int>(which - (kRulerLeftIndentValue - kParaAttrLeftIndent)),
                           static_cast<int16_t>(LOWORD(value)));
    else if (which == kRulerBothIndentsValue)
        SetSelectionIndents(view, static_cast<uint32_t>(value));
    return kInputNotHandled;
}

uint32_t IdleStep(Document* document, DocumentView* view) {
    if (document->flags & kDocReadingFile) {
        // Nothing can be done until the file is read: a box asking meanwhile
        // (for the document's password) lets the message loop wait for input.
        SetIdleTargetWindow(nullptr);
        return Handled(0);
    }
    CheckLowMemory(view->window);
    if (ThePointerState().dragState != kDragNone) {
        // An idle message carries no key flags, so Ctrl and Shift are read from the keyboard; the
        // high bit of GetKeyState means the key is down.
        const uint32_t keys =
            ((GetKeyState(VK_CONTROL) & 0x8000) ? kPenCtrl : 0) | ((GetKeyState(VK_SHIFT) & 0x8000) ? kPenShift : 0);
        ThePointerState().keyFlags = keys;
        // Mode 0 repeats the last point, which lets a resting pen go on scrolling and extending
        // the selection.
        TrackPointer(document, view->currentFlow, view, ThePointerState().lastX, ThePointerState().lastY, keys, 0);
    }
    // The font lists are marked stale when a view is activated, and only the active view refreshes
    // the controls.
    if (FontListsStale() && view->active) RefreshFormatControls(document, view);
    // A plain caret has no other end to wait for. A real selection counts as located once its
    // anchor is laid out as well.
    const bool selectionLocated = view->selectionKind == kSelectionCaret || view->anchor.state != kCursorNotLaidOut;
    // At most one branch runs in each step, so waiting input gets its turn in between. Formatting
    // comes before painting, which needs the new lines, and spelling comes last. The second
    // paragraph branch is reached when the anchor is not laid out yet: the status fields go first,
    // then the cursor's geometry is enough. If the cursor itself is not laid out, the format step
    // below gets the turn.
    if (view->charFormatStale && view->cursor.state != kCursorNotLaidOut && selectionLocated)
        SyncCharFormatControls(document, view);
    else if (view->paraFormatStale && view->cursor.state == kCursorGeometryValid && selectionLocated)
        SyncParaFormatControls(document, view);
    else if (StatusFieldsWaitFor(view))
        RefreshStatusFields(view, 0);
    else if (view->cursor.state == kCursorGeometryValid && view->paraFormatStale)
        SyncParaFormatControls(document, view);
    else if (CurrentQueuedDocument())
        IdleFormatStep(document, view->currentFlow, view);
    else if (view->repaintState != kRepaintNone)
        PaintView(document, view);
    else if (!BackgroundSpellStep(document, view))
        SetIdleTargetWindow(nullptr);  // nothing left: the message loop may wait for input again
    return Handled(0);
}

}  // namespace

int TypeViewCharacter(TextFlow* flow, DocumentView* view, uint8_t character) {
    if (!flow || !EditableInHeaderView(flow)) return 0;
    // In form mode the Tab key steps to the next object in TextToolKey, so its character must not
    // be typed as well.
    if (character == kCharTab && (flow->document->options & kDocFormMode)) return 0;
    // Control characters below 32 are dropped apart from the optional hyphen and the tab. Enter
    // (13) and Backspace (8) would otherwise act twice, since TextToolKey already handles them as
    // keys.
    if (character >= 32 || character == kCharOptionalHyphen || character == kCharTab)
        TypeCharacter(flow, view, character);
    return 0;
}

// Returns 0 also for keys whose text arrives later as a character, such as a plain space or minus.
// Keys typed from here are those that need another code than their character.
int TextToolKey(TextFlow* flow, DocumentView* view, uint16_t key) {
    if (!flow || (key & kKeyAlt)) return 0;
    const auto vk = static_cast<uint8_t>(key & 0xFF);
    const bool ctrl = (key & kKeyCtrl) != 0, shift = (key & kKeyShift) != 0;
    // Where the header view allows no editing, paging still works.
    if (!EditableInHeaderView(flow) && vk != VK_PRIOR && vk != VK_NEXT) return 0;
    Document* document = flow->document;
    switch (vk) {
        case VK_BACK:
            return DeleteBackward(flow, view);
        case VK_TAB:
            if (!ctrl) {
                // Outside form mode the tab is left to TypeViewCharacter. In form mode it steps
                // forward, with Shift backward.
                if (!(document->options & kDocFormMode)) return 0;
                SelectNextObject(view, !shift);
                return 1;
            }
            TypeCharacter(flow, view, kCharTab);
            return 1;
        case VK_RETURN:
            // Protected text takes no paragraph break; nor does the main text of a form.
            if (view->charFormat.attributes & kAttrBit14) return 0;
            if ((document->options & kDocFormMode) && flow == document->mainFlow) return 0;
            // Ctrl is tested before Shift, so Ctrl+Shift+Enter breaks the column, Ctrl+Enter the
            // page, and Shift+Enter only the line within the paragraph.
            if (ctrl) return BreakParagraph(flow, view, shift ? kParagraphBreakColumn : kParagraphBreakPage);
            if (shift) {
                TypeCharacter(flow, view, kCharLineBreak);
                return 1;
            }
            return BreakParagraph(flow, view, kParagraphBreakEnter);
        case VK_SPACE:
            if (!(ctrl && shift)) return 0;
            TypeCharacter(flow, view, kCharNoBreakSpace);
            return 1;
        case VK_PRIOR:
        case VK_NEXT:
            // The result of a page movement is dropped and 0 returned, unlike for the other cursor
            // keys below.
            MoveByKey(view, vk, ctrl, shift);
            return 0;
        case VK_END:
        case VK_HOME:
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            return MoveByKey(view, vk, ctrl, shift);
        case VK_INSERT:
            OverwriteMode() = OverwriteMode() ? 0 : 1;
            // The mode shows in the status line only after a refresh.
            RequestStatusRefresh();
            return 0;
        case VK_DELETE:
            return DeleteForward(flow, view, nullptr);
        case kKeyMinusPad:
        case kKeyMinusMain:
            if (!ctrl) return 0;
            TypeCharacter(flow, view, kCharOptionalHyphen);
            return 1;
        case VK_F10:
            // Shift+F10 opens the same menu as a right click, at the last point of the pen in
            // window pixels.
            if (shift) PenContextMenu(view, 0, MAKELPARAM(ThePointerState().lastX, ThePointerState().lastY));
            return 0;
        default:
            return 0;
    }
}

void ClearStatusMessageOnMove() {
    DisplayFacts* display = TheDisplayFacts();
    // A link message outlives one call: the first only takes the flag away, and the next clears
    // the text. Without this the pen movement that showed the link would wipe it at once.
    if (display->statusFlags & kStatusShowsLink)
        display->statusFlags &= ~kStatusShowsLink;
    else
        SetStatusText(kStatusMessageField, nullptr, 0);
}

uint32_t ViewInput(Document* document, DocumentView* view, UINT message, WPARAM wParam, LPARAM lParam) {
    NoteInputTime(message);
    NoteViewInput(view, message);
    switch (message) {
        case WM_SIZE:
            UpdateScrollBars(view);
            // A fitted zoom fits the new size.
            RefitZoom(view);
            ActivateDocumentMenus(document, view, 0);
            return kInputNotHandled;
        case WM_ACTIVATE:
            // The selection is shown after the view becomes active and hidden before it stops
            // being so, so both calls run while the view counts as active.
            if (LOWORD(wParam)) {
                view->active = 1;
                FontListsStale() = 1;
                SetSelectionVisible(view, 1);
                ActivateDocumentMenus(document, view, 0);
            } else {
                SetSelectionVisible(view, 0);
                view->active = 0;
            }
            return Handled(0);
        case WM_SETFOCUS:
            if (view->window) BringWindowToTop(view->window);
            // The format controls may show another view's values: all are rewritten.
            FormatControlsForceMask() = 3;
            view->hasFocus = 1;
            PlaceCaret(view);
            return kInputNotHandled;
        case WM_KILLFOCUS:
            view->hasFocus = 0;
            DestroyCaret();
            return kInputNotHandled;
        case WM_PAINT:
            PaintViewWindow(document, view);
            return Handled(0);
        case WM_CLOSE:
            return Handled(static_cast<uint32_t>(QueryCloseDocument(document, view)));
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // A key press only hides the tool tip here; its action follows with kSecondKeyMessage.
            HideToolTip(-1, 1);
            return kInputNotHandled;
        case kFrameMayClose:
            // At shut-down: 0 when the user cancels or a save fails, so the program stays.
            return Handled(static_cast<uint32_t>(SaveIfModified(document, view, 1)));
        case WM_CHAR:
            // During a drag of selected text Esc ends the drag state, and other characters are
            // swallowed.
            if (SelectionDragActive()) {
                if (wParam == kCharEscape) SelectionDragActive() = 0;
                return kInputNotHandled;
            }
            // Esc in the editor of a dialog is the dialog's: it cancels, as in any other field.
            if (wParam == kCharEscape && document->hostDialog) {
                SendMessageW(document->hostDialog, CTL_UNHANDLEDCHAR, wParam, 0);
                return Handled(0);
            }
            CheckLowMemory(view->window);
            // With objects selected, characters are ignored but still count as handled.
            if (IsTextTool(view) && view->selectionKind != kSelectionObjects)
                TypeViewCharacter(view->currentFlow, view, static_cast<uint8_t>(wParam));
            return Handled(0);
        case WM_COMMAND: {
            CheckLowMemory(view->window);
            // No idle step may run inside a command, nested message loops included.
            SuspendBackgroundWork();
            // The result is passed on as it is, not wrapped by Handled, so ExecuteCommand decides
            // itself what the caller sees.
            const auto result = static_cast<uint32_t>(ExecuteCommand(document, view, wParam, lParam));
            ResumeBackgroundWork();
            return result;
        }
        case WM_INITMENUPOPUP:
            // A nonzero high word marks the window menu, which has no position among the program's
            // menus and is passed as -1.
            InitMenuPopup(view, reinterpret_cast<HMENU>(wParam), HIWORD(lParam) ? -1 : LOWORD(lParam));
            return kInputNotHandled;
        case kClearStatusMessage:
            ClearStatusMessage();
            return Handled(0);
        case kDrawStripItemMessage:
            if (!DrawStripListItem(document, reinterpret_cast<const DrawItemRecord*>(lParam))) return kInputNotHandled;
            return Handled(1);
        case kMeasureStripItemMessage:
            MeasureStripListItem(reinterpret_cast<MeasureItemRecord*>(lParam));
            return kInputNotHandled;
        case kRulerValueMessage:
            return RulerValue(view, wParam, lParam);
        case WM_HSCROLL:
            // The horizontal position is taken as signed, the vertical one below as unsigned.
            ScrollHorizontally(document, view, LOWORD(wParam), static_cast<int16_t>(HIWORD(wParam)));
            return Handled(0);
        case WM_VSCROLL:
            ScrollVertically(document, view, LOWORD(wParam), HIWORD(wParam), 1);
            return Handled(0);
        case WM_MOUSEMOVE:
            // A move that reaches the view means that the pen has left the format strip, so no
            // button there stays highlighted.
            SetStripButtonHot(nullptr, 0);
            // The casts keep coordinates left of or above the window negative while the capture is
            // held. Mode 1 marks a real move, as opposed to the idle repetition.
            TrackPointer(document, view->currentFlow, view, static_cast<int16_t>(LOWORD(lParam)),
                         static_cast<int16_t>(HIWORD(lParam)), static_cast<uint32_t>(wParam), 1);
            ClearStatusMessage();
            return Handled(0);
        case WM_LBUTTONDOWN:
            PenDown(document, view->currentFlow, view, static_cast<uint32_t>(wParam), lParam);
            return Handled(0);
        case WM_LBUTTONUP:
            PenUp(view, static_cast<uint32_t>(wParam), lParam);
            return Handled(0);
        case WM_CAPTURECHANGED:
            // A menu, a message box or a dialog took the pen over: its release will not come here.
            if (reinterpret_cast<HWND>(lParam) != view->window) EndPenTracking(view);
            return kInputNotHandled;
        case WM_LBUTTONDBLCLK:
            PenDoubleClick(view, static_cast<uint32_t>(wParam), lParam);
            return kInputNotHandled;
        case WM_RBUTTONUP:
            PenContextMenu(view, static_cast<uint32_t>(wParam), lParam);
            ActivateDocumentMenus(document, view, 0);
            return kInputNotHandled;
        case kIdleMessage:
            return IdleStep(document, view);
        case kSecondKeyMessage:
            return KeyMessage(view, lParam);
        default:
            return kInputNotHandled;
    }
}
