/*
 * Implements a rich text control as a thin parent window around an ordinary view window with a
 * document of its own. Creation builds the child, the document and the view and links them through
 * window longs; later messages are forwarded to the child or turned into editing calls on the
 * view. Incoming text runs through ParseRtfSubset, whose sink inserts it at the cursor. The
 * control changes program-wide edit options and the display margin while it exists and puts them
 * back on destruction. Those saved values and the view pointer exist once, so they serve one
 * control at a time.
 */
#include "views/richtext/rtf_control.h"

#include "document/apply/format_sync.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "editing/text/flow_cursor.h"
#include "editing/text/paragraph_edits.h"
#include "editing/text/typing.h"
#include "editing/undo/undo_commands.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "layout/painter/display_options.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "views/cursor/selection.h"
#include "views/richtext/rtf_subset.h"
#include "views/window/display_margin.h"
#include "views/window/document_frame.h"
#include "views/window/view_context.h"
#include "wince/api/user.h"

namespace {

DocumentView* rtfControlView;

}  // namespace

DocumentView*& RtfControlView() { return rtfControlView; }

namespace {

constexpr int kWindowBytes = 12;
constexpr int kChildLong = 0;
// Options that would act on the control's text as on a document's: typing
// aids, text-module expansion while typing, spelling while typing.
constexpr uint32_t kSuspendedOptions = kGeneralTypingAids | kGeneralModuleExpansion | kEditBackgroundSpelling;
// The control's page: as wide as the control, with side margins only.
constexpr int32_t kPagePerPixelPercent = 1250;
constexpr int16_t kSideMargin = 236;
constexpr int16_t kPageHeight = 13200;

uint32_t savedOptions;
int32_t savedDisplayMargin;

HWND Child(HWND control) { return reinterpret_cast<HWND>(GetWindowLongPtrW(control, kChildLong)); }

DocumentView* ViewOf(HWND control) { return ViewOfWindow(Child(control)); }

// Falls back to the main text when the view has no current flow.
TextFlow* FlowOf(DocumentView* view) { return view->currentFlow ? view->currentFlow : view->document->mainFlow; }

// The child view window with its document and view; 0 when any of them
// cannot be made (the child then goes with the refused control, and its
// document with it).
int CreateRtfControlChild(HWND control) {
    RECT client;
    GetClientRect(control, &client);
    const int width = client.right - client.left, height = client.bottom - client.top;
    HWND child = CreateAppWindow(kViewWindowClass, "", WS_CHILD, 0, 0, width, height, control, nullptr,
                                 TheProgramFacts()->instance, nullptr);
    if (!child) return 0;
    ShowWindow(child, SW_SHOWNOACTIVATE);
    // The width is scaled by 12.5: a control 200 pixels wide gets a page width of 2500. The result
    // has to fit 16 signed bits, which holds up to 2621 pixels.
    const int16_t pageSetup[8] = {
        0, 0, static_cast<int16_t>(width * kPagePerPixelPercent / 100), kPageHeight, kSideMargin, 0, kSideMargin, 0};
    Document* document = CreateDocument(pageSetup, 0);
    if (!document) return 0;
    document->fontContext = LayoutDevice();
    DocumentView* view = CreateView(child, document);
    if (!view) {
        // No view owns the document yet, so it has to be destroyed here.
        DestroyDocument(document);
        return 0;
    }
    view->tool = 1;  // the text tool
    // Until these two links are set, the control's window procedure finds no child or view and
    // leaves messages to the default procedure.
    SetWindowLongPtrW(child, 0, reinterpret_cast<LONG_PTR>(view));
    SetWindowLongPtrW(control, kChildLong, reinterpret_cast<LONG_PTR>(child));
    if (!AcquireViewDC(view)) return 0;
    RtfControlView() = view;
    document->kind = kDocumentContinuous;
    document->controlDocument = 1;
    document->formatDialog = nullptr;
    document->hostDialog = nullptr;
    view->zoom = kZoomActualSize;
    // Comes after the kind and the zoom are set, so that no layout made under the earlier values
    // is reused.
    InvalidateFlowLayout(document->mainFlow, nullptr, kInvalidateNoReuse);
    PlaceCursorInFlow(document->mainFlow, view, 0);
    ReleaseViewDC(view);
    // The view takes its scroll ranges from its size, and is the active one.
    SendMessageW(child, WM_SIZE, 0, 0);
    SendMessageW(child, WM_ACTIVATE, 1, 0);
    return 1;
}

// Replaces the whole text and leaves the cursor at its start; null text just empties the control.
// Without a drawing context nothing is changed.
void SetText(DocumentView* view, const char* text, int withFormats) {
    if (!AcquireViewDC(view)) return;
    TextFlow* flow = FlowOf(view);
    PlaceCursorInFlow(flow, view, kSelectWhole);
    // Selecting the whole of an empty text may give no text selection, and then there is nothing
    // to delete.
    if (view->selectionKind == kSelectionText) DeleteSelection(view);
    if (text) ReadRtfSubset(view, nullptr, text, withFormats);
    PlaceCursorInFlow(flow, view, 0);
    // The new text counts as the starting state: undo can't bring back the old text, and the
    // document isn't marked as changed.
    ClearDocumentUndo(view->document);
    view->document->modified = 0;
    ReleaseViewDC(view);
    RequestCharFormatSync(view);
    InvalidateRect(view->window, nullptr, TRUE);
}

void SelectAll(DocumentView* view, int select) {
    if (!AcquireViewDC(view)) return;
    if (select)
        PlaceCursorInFlow(FlowOf(view), view, kSelectWhole);
    else
        CollapseSelection(view, 0, 0);
    ReleaseViewDC(view);
}

// Lets the parser write into a view through plain function pointers: the context it hands back is
// this struct, which leads to the view. The flow is looked up again at each call, so text follows
// the cursor's current flow.
struct ViewSink {
    DocumentView* view;
    static int Insert(void* context, const char* bytes, int32_t length) {
        DocumentView* view = static_cast<ViewSink*>(context)->view;
        return InsertTextAtCursor(FlowOf(view), view, bytes, static_cast<uint32_t>(length), nullptr, 1) ? 1 : 0;
    }
    static int Break(void* context, int pageBreak) {
        DocumentView* view = static_cast<ViewSink*>(context)->view;
        // The variant is a sum: the base for breaks without undo plus the kind of break.
        const int variant = kParagraphBreakWithoutUndo + (pageBreak ? kParagraphBreakPage : kParagraphBreakEnter);
        return BreakParagraph(FlowOf(view), view, variant) ? 1 : 0;
    }
};

}  // namespace

// Inserts at the cursor and replaces nothing by itself. The callers here acquire the view's
// drawing context first. The sink and its target live on the stack, so they are valid for this one
// parse.
int ReadRtfSubset(DocumentView* view, const CharFormat* base, const char* text, int withFormats) {
    ViewSink target{view};
    const RtfSubsetSink sink{&target, ViewSink::Insert, ViewSink::Break};
    return ParseRtfSubset(view->document, base, text, withFormats, &sink);
}

int RegisterRtfControlClass(HINSTANCE instance) {
    const WindowClassRecord record = {
        CS_DBLCLKS, RtfControlWindowProc, 0, kWindowBytes, instance, nullptr, nullptr, nullptr,
        nullptr,    kRtfControlClass};
    return RegisterAppWindowClass(&record);
}

LRESULT CALLBACK RtfControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        uint32_t& options = TheDisplayOptions()->editOptions;
        // Saved before the child is made, because a refused creation also ends in WM_DESTROY,
        // which restores from these values.
        savedOptions = options;
        options &= ~kSuspendedOptions;
        savedDisplayMargin = ViewDisplayMargin();
        ViewDisplayMargin() = 0;
        // Returning -1 makes Windows destroy the window and fail its creation.
        if (!CreateRtfControlChild(window)) return -1;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_DESTROY) {
        // WM_DESTROY reaches the parent before its children, so the pointer is cleared while the
        // child window still exists.
        RtfControlView() = nullptr;
        uint32_t& options = TheDisplayOptions()->editOptions;
        // Puts back the suspended bits alone. If typing aids were on before, they come on again,
        // while an option outside the mask that was changed meanwhile keeps its new value.
        options = (options & ~kSuspendedOptions) | (savedOptions & kSuspendedOptions);
        ViewDisplayMargin() = savedDisplayMargin;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_CHAR) {
        // A character sent to the control itself goes to its parent; typing normally reaches the
        // child, which holds the focus.
        if (HWND parent = GetParent(window)) SendMessageW(parent, message, wParam, lParam);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    HWND child = Child(window);
    DocumentView* view = ViewOf(window);
    // Messages also arrive before the child exists, during creation, and they must not reach the
    // cases below.
    if (!child || !view) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_SETFOCUS:
            SetFocus(child);
            return 0;
        case WM_FONTCHANGE:
        case WM_HSCROLL:
        case WM_VSCROLL:
        case kIdleMessage:
            return SendMessageW(child, message, wParam, lParam);
        case RTM_COMMAND:
            SendMessageW(child, WM_COMMAND, wParam, lParam);
            return 0;
        case RTM_GETVIEW:
            return reinterpret_cast<LRESULT>(view);
        case RTM_INSERTTEXT:
            // Null text is ignored. wParam tells whether formats are taken over, as it does for
            // RTM_SETTEXT.
            if (lParam && AcquireViewDC(view)) {
                ReadRtfSubset(view, nullptr, reinterpret_cast<const char*>(lParam), static_cast<int>(wParam));
                ReleaseViewDC(view);
            }
            return 0;
        case RTM_GETTEXT:
            // Writing starts at the flow's first paragraph, whatever is selected.
            return WriteRtfSubset(view->document, FlowOf(view)->firstParagraph, reinterpret_cast<char*>(lParam),
                                  static_cast<int>(wParam));
        case RTM_SETTEXT:
            SetText(view, reinterpret_cast<const char*>(lParam), static_cast<int>(wParam));
            return 0;
        case RTM_SELECTALL:
            SelectAll(view, wParam != 0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}
