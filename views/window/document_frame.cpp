/*
 * Builds and runs a document's child frame: a view window with a ruler above it and one to its
 * left. The frame keeps the three handles in its window words, and the view window keeps its
 * DocumentView pointer in its own. WM_CREATE builds the group; after that the frame lays it out
 * and forwards commands, scrolling and closing to the view window, which passes its messages to
 * RouteViewInput while it holds the view's device context. Destroying the view window also ends
 * the view and its document. The window classes have to be registered before a frame is created.
 */
#include "views/window/document_frame.h"

#include "commandbars/commandbars.h"
#include "commandbars/keys/keyboard_map.h"
#include "controls/controls.h"
#include "dialogs/dialogs.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/view_list.h"
#include "document/objects/doc_object.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/object_layout.h"
#include "objects/editing/object_text_cursor.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/status_text.h"
#include "platform/windows/window_utils.h"
#include "tables/interface/table_keys.h"
#include "views/cursor/selection.h"
#include "views/documents/file_preview.h"
#include "views/input/view_input.h"
#include "views/rulers/horizontal_ruler.h"
#include "views/rulers/ruler_sync.h"
#include "views/rulers/vertical_ruler.h"
#include "views/window/view_context.h"
#include "wince/api/user.h"

const char kDocumentFrameClass[] = "WP";
const char kViewWindowClass[] = "DUZIROR";

namespace {

int32_t documentFrameCount;
// Set by every message that reaches ViewWindowProc, whether or not the window has a view yet.
HWND lastViewWindow;
// Raised when fonts change while a view is inactive; the next view window to take the focus or
// paint reformats and clears it.
int32_t fontChangePending;

}  // namespace

int32_t& DocumentFrameCount() { return documentFrameCount; }
HWND& LastViewWindow() { return lastViewWindow; }
int32_t& FontChangePending() { return fontChangePending; }

namespace {

// Room for three handles of four bytes: the view window and both rulers. Another handle needs more
// bytes here.
constexpr int kFrameWordsBytes = 12;
constexpr int kViewWordsBytes = 4;

// The offset counts bytes, not words.
HWND Word(HWND window, int offset) { return reinterpret_cast<HWND>(GetWindowLongPtrW(window, offset)); }

// Hidden rulers report an extent of 0, so the view takes their room. In a client area of 240 by
// 300, rulers 18 wide and 20 high leave the view 222 by 280 at (18, 20).
void LayOutFrame(HWND frame, HWND view) {
    RECT client;
    GetClientRect(frame, &client);
    HWND ruler = Word(frame, kFrameRuler), verticalRuler = Word(frame, kFrameVerticalRuler);
    const int rulerWidth = SetVerticalRulerProperty(verticalRuler, kRulerExtent, 0, 0);
    const int rulerHeight = SetRulerProperty(ruler, kRulerExtent, 0, 0);
    if (ruler) MoveWindow(ruler, rulerWidth, client.top, client.right - rulerWidth, rulerHeight, TRUE);
    // The vertical ruler covers the frame's full height, so it is told how much to leave free
    // beside the horizontal one.
    SetVerticalRulerProperty(verticalRuler, kRulerOriginOffset, rulerHeight, 0);
    if (verticalRuler) MoveWindow(verticalRuler, 0, client.top, rulerWidth, client.bottom - client.top, TRUE);
    // Moved without a repaint, because the whole view is invalidated right after.
    MoveWindow(view, rulerWidth, client.top + rulerHeight, client.right - rulerWidth,
               client.bottom - client.top - rulerHeight, FALSE);
    InvalidateRect(view, nullptr, FALSE);
    if (DocumentView* shown = ViewOfWindow(view)) SyncVerticalRulerOrigin(shown);
}

// Only the view of the frame in front is active: the one that was takes the
// news that it is no longer, hiding its selection.
void DeactivateOtherViews(HWND window) {
    // The next link is read after SendMessage returns, so handling the message must not free the
    // view it was sent to.
    for (DocumentView* other = ViewListHead(); other; other = other->nextView) {
        if (other->active && other->window && other->window != window)
            SendMessageW(other->window, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(window));
    }
}

void Reformat(Document* document, DocumentView* view, HWND window) {
    ReformatDocument(document, view);
    InvalidateRect(window, nullptr, TRUE);
}

}  // namespace

int RegisterDocumentWindowClasses() {
    HINSTANCE instance = TheProgramFacts()->instance;
    // A child frame shows no icon of its own; the main frame carries the program's.
    const WindowClassRecord frame = {CS_DBLCLKS, DocumentFrameProc, 0,       kFrameWordsBytes, instance,
                                     nullptr,    nullptr,           nullptr, nullptr,          kDocumentFrameClass};
    const WindowClassRecord view = {CS_DBLCLKS, ViewWindowProc, 0,       kViewWordsBytes, instance,
                                    nullptr,    nullptr,        nullptr, nullptr,         kViewWindowClass};
    // The chain stops at the first failure; classes registered before it stay registered.
    return RegisterAppWindowClass(&frame) && RegisterAppWindowClass(&view) && RegisterRulerClasses() &&
                   RegisterPreviewClass()
               ? 1
               : 0;
}

// Null until BuildDocumentFrame has stored the pointer, and again once WM_DESTROY has cleared it.
DocumentView* ViewOfWindow(HWND viewWindow) {
    return viewWindow ? reinterpret_cast<DocumentView*>(GetWindowLongPtrW(viewWindow, 0)) : nullptr;
}

// Returns 0 when a window or the view cannot be made. The frame's words are still empty then, so
// DocumentFrameProc goes on treating the frame as one without a view.
int BuildDocumentFrame(HWND frame, Document* document, const char* viewClass) {
    RECT client;
    GetClientRect(frame, &client);
    HWND window = CreateAppWindow(viewClass, "", WS_CHILD, 0, 0, client.right, client.bottom, frame, nullptr,
                                  TheProgramFacts()->instance, nullptr);
    if (!window) return 0;
    ShowWindow(window, SW_SHOWNOACTIVATE);
    DocumentView* view = CreateView(window, document);
    if (!view) return 0;
    // While this is set, ActivateFrontView passes the view over.
    view->underConstruction = 1;
    view->tool = 1;  // a new view edits text
    HWND ruler = CreateRuler(frame, window, view);
    // Tried only after the first ruler succeeded, so one test below covers both failures.
    HWND verticalRuler = ruler ? CreateVerticalRuler(frame, window, view) : nullptr;
    if (!verticalRuler) {
        if (ruler) DestroyWindow(ruler);
        UnlinkView(view);
        return 0;
    }
    // The handles are stored only when all parts exist: a size message that arrives during the
    // building finds no view and gets the default handling.
    SetWindowLongPtrW(frame, kFrameVerticalRuler, reinterpret_cast<LONG_PTR>(verticalRuler));
    SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(view));
    SetWindowLongPtrW(frame, kFrameViewWindow, reinterpret_cast<LONG_PTR>(window));
    SetWindowLongPtrW(frame, kFrameRuler, reinterpret_cast<LONG_PTR>(ruler));
    // Sent and not posted, so that any resizing by the main frame is over before LayOutFrame
    // measures the client area.
    if (HWND main = TheProgramFacts()->frameWindow) SendMessageW(main, kRelayoutFrameMessage, 0, 0);
    LayOutFrame(frame, window);
    // The others step down before this view is told that it is active.
    DeactivateOtherViews(window);
    SendMessageW(window, WM_ACTIVATE, 1, 0);
    return 1;
}

// Does nothing while some view is active. The first usable view is only remembered during the
// walk, because an active one may still follow it in the list.
void ActivateFrontView() {
    DocumentView* front = nullptr;
    for (DocumentView* view = ViewListHead(); view; view = view->nextView) {
        if (view->active) return;
        if (!front && view->window && !view->underConstruction) front = view;
    }
    if (front) SendMessageW(front->window, WM_ACTIVATE, WA_ACTIVE, 0);
}

LRESULT CALLBACK DocumentFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        ++DocumentFrameCount();
        // Whoever creates the frame has to pass the Document as the creation parameter.
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        BuildDocumentFrame(window, static_cast<Document*>(create->lpCreateParams), kViewWindowClass);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // Counted before the test for a view, so a frame that never got one, or has already lost it,
    // is still taken off the count.
    if (message == WM_DESTROY) --DocumentFrameCount();
    HWND view = Word(window, kFrameViewWindow);
    if (!view) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_SIZE:
        case kRelayoutFrameMessage:
            LayOutFrame(window, view);
            break;
        case WM_SETFOCUS:
            SetFocus(view);
            break;
        case WM_COMMAND:
            // Only the close command stays here and goes on as WM_CLOSE; other commands are the
            // view's.
            if (LOWORD(wParam) != kCommandCloseDocumentWindow) return SendMessageW(view, message, wParam, lParam);
            [[fallthrough]];
        case WM_CLOSE: {
            // The view decides: a nonzero answer ends the matter here, while 0 passes the close on
            // to the main frame. That message is posted, so this call returns before the main
            // frame starts to close.
            const LRESULT answer = SendMessageW(view, WM_CLOSE, 0, 0);
            if (answer == 0 && TheProgramFacts()->frameWindow)
                PostMessageW(TheProgramFacts()->frameWindow, WM_CLOSE, 0, 0);
            return answer;
        }
        case WM_SYSCOMMAND:
            // Windows uses the low four bits of a system command itself, so they are masked off
            // before comparing.
            if ((wParam & 0xFFF0) != SC_CLOSE) break;
            // The close box closes the program only while the option says so.
            return TheProgramFacts()->closeWithDocument ? SendMessageW(window, WM_CLOSE, 0, 0) : 0;
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_INITMENUPOPUP:
        case WM_FONTCHANGE:
        case kIdleMessage:
        case kDrawStripItemMessage:
        case kMeasureStripItemMessage:
            // The view's answer is final; the frame adds no default handling.
            return SendMessageW(view, message, wParam, lParam);
        case WM_LBUTTONDOWN:
        case kCloseDropDownMessage:
            CloseOpenDropDown();
            break;
        case kClearStatusMessage:
            SetStatusText(kStatusMessageField, nullptr, 0);
            break;
        case kRepaintViewMessage:
            InvalidateRect(view, nullptr, TRUE);
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK ViewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LastViewWindow() = window;
    // Every path below that leaves the view alive has to give the device context back with
    // ReleaseViewDC.
    DocumentView* view = AcquireWindowViewDC(window);
    if (!view) return DefWindowProcW(window, message, wParam, lParam);
    Document* document = view->document;
    if (message == WM_DESTROY) {
        // The view and its document end with the window.
        DetachFontCacheFromDC(view->context);
        // Outer calls may still hold the context when the window is destroyed from within a
        // message; a count of 1 makes the release below the last one.
        view->lockCount = 1;
        // When this is the document's only view, the document must not keep a pointer to it.
        if (document->firstView == view && !view->nextOfDocument) document->firstView = nullptr;
        ReleaseViewDC(view);
        // The view goes after its context has been released and before its document is destroyed.
        UnlinkView(view);
        DestroyDocument(document);
        // An outer ViewWindowProc call still on the stack learns from this empty word that its
        // view is gone.
        SetWindowLongPtrW(window, 0, 0);
        if (HWND frame = GetParent(window)) {
            // With the word empty the frame stops forwarding to this window; a word that names
            // another view window is left alone.
            if (Word(frame, kFrameViewWindow) == window) SetWindowLongPtrW(frame, kFrameViewWindow, 0);
        }
        return 0;
    }
    if (message == WM_FONTCHANGE) {
        // The active view is laid out anew at once, an inactive one only when a view next takes
        // the focus or paints.
        if (view->active)
            Reformat(document, view, window);
        else
            FontChangePending() = 1;
        ReleaseViewDC(view);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // Done before the message is routed, so that painting already uses the new layout.
    if (FontChangePending() && (message == WM_SETFOCUS || message == WM_PAINT)) {
        Reformat(document, view, window);
        FontChangePending() = 0;
    }
    const uint32_t result = RouteViewInput(document, view, message, wParam, lParam);
    // The view may have gone with a nested close.
    if (ViewOfWindow(window) == view) ReleaseViewDC(view);
    // A nonzero high word means the message was handled, and the low word is the answer:
    // 0x00010000 returns 0, while 0x00000005 goes to the default handling.
    if (result >> 16) return static_cast<LRESULT>(result & 0xFFFF);
    return DefWindowProcW(window, message, wParam, lParam);
}

// Offers a message to the table first, then to the general input, and last checks whether an arrow
// key should leave a text frame. The result carries the handled mark in its high word and the
// answer in its low word.
uint32_t RouteViewInput(Document* document, DocumentView* view, UINT message, WPARAM wParam, LPARAM lParam) {
    DocObject* object = view->currentObject;
    // In a cell of a table the table's keys come first; a table selected as
    // an object takes the object tool's keys.
    if (object && object->kind == kObjectTable && view->currentTable && IsTextTool(view) &&
        view->selectionKind != kSelectionObjects) {
        const uint32_t answer = HandleTableMessage(document, view, object, message, wParam, lParam);
        // Above 0xFFFF the handled mark is set; otherwise the general input gets the message too.
        if (answer > 0xFFFF) return answer;
    }
    const uint32_t result = ViewInput(document, view, message, wParam, lParam);
    // An arrow key that cannot move on inside a frame's text leaves the frame
    // for its anchor. A command may have freed the object (a document opened
    // or made new in the view): only the one still current is looked at.
    if (!object || view->currentObject != object) return result;
    // A low word of 0 from ViewInput is taken to mean that the key did not move the cursor.
    if (object->kind != kObjectTextFrame || (result & 0xFFFF) || message != kSecondKeyMessage) return result;
    // The key is in the high half of lParam, and its low byte is the key code: 0x00250000 gives
    // 0x25, VK_LEFT.
    const auto key = static_cast<uint16_t>(static_cast<uint32_t>(lParam) >> 16);
    int direction = 0;
    switch (key & 0xFF) {
        case VK_LEFT:
            direction = kLeaveLeft;
            break;
        case VK_UP:
            direction = kLeaveUp;
            break;
        case VK_RIGHT:
            direction = kLeaveRight;
            break;
        case VK_DOWN:
            direction = kLeaveDown;
            break;
        default:
            return result;
    }
    MoveCursorToObjectAnchor(document, view, object, direction);
    return result;
}

// Sends a command's state to where it is displayed. A document inside a rich-text control has only
// its format dialog for that, and the answer is 0 when the dialog is not open; other documents, or
// none, use the command strips.
LRESULT SetCommandState(Document* document, int command, UINT message, WPARAM wParam, LPARAM lParam) {
    if (document && document->controlDocument) {
        // The stored handle can outlive the dialog, hence the IsWindow test.
        HWND dialog = document->formatDialog;
        return dialog && IsWindow(dialog) ? SendItemMessage(dialog, command, message, wParam, lParam) : 0;
    }
    return BroadcastToStrips(static_cast<uint16_t>(command), message, wParam, lParam);
}
