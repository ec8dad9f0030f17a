/*
 * Shows a file in a dialog of its own and reports whether the user accepted it.
 * RunFilePreviewDialog puts the path in a record on its stack and points currentPreview at it;
 * while the dialog is being made, the control's WM_CREATE reaches CreatePreviewView, which builds
 * a view and a private document and loads that path. The control keeps the view window in its
 * window word, and that window keeps the view, so sizes, keys and scrolling are handed down this
 * chain. RegisterPreviewClass must have run before the dialog is made. The geometry is shared too,
 * so the minimum size must be taken before the dialog is resized.
 */
#include "views/documents/file_preview.h"

#include <initializer_list>

#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/settings/profile_store.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "dialogs/dialogs.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/view_list.h"
#include "layout/formatter/layout_device.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/stored_window_size.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "views/documents/document_frames.h"
#include "views/documents/document_titles.h"
#include "views/documents/open_into_view.h"
#include "views/window/document_frame.h"
#include "views/window/view_context.h"
#include "wince/api/user.h"

const char kPreviewClass[] = "VLPREVIEW";

namespace {

constexpr int kPreviewId = 10;
constexpr int kOkId = 1;
constexpr int kCancelId = 2;
constexpr int kPreviewWordsBytes = 4;
constexpr int kPathSize = 264;
constexpr int kTitleSize = 300;
constexpr int kEdge = 10;
constexpr int kButtonGap = 20;
constexpr int kDetectFormat = -1;
constexpr int32_t kNoUntitledNumber = -1;
constexpr uint32_t kBothScrollBars = kHorizontalBarShown | kVerticalBarShown;
constexpr WPARAM kScrollToEnd = MAKEWPARAM(SB_THUMBPOSITION, 1000);
constexpr WPARAM kScrollToStart = MAKEWPARAM(SB_THUMBPOSITION, 0);

// The one preview that runs; reached by the control while the dialog makes it.
struct PreviewRecord {
    char path[kPathSize];
    int32_t loaded;
};

// Null when no preview runs; CreatePreviewView then refuses to build a view. It points into the
// stack frame of RunFilePreviewDialog, so it must not be kept beyond that call.
PreviewRecord* currentPreview;

// The dialog's geometry: its first client size is the least it may shrink to.
struct PreviewGeometry {
    int minimumWidth;
    int minimumHeight;
    RECT window;
};

PreviewGeometry geometry;

const char* SettingsSection() { return ProfileTextNumber(kTextSectionTemplates); }
const char* SizeKey() { return ProfileTextNumber(kTextKeyPreviewSize); }

HWND ChildOf(HWND preview) { return reinterpret_cast<HWND>(GetWindowLongPtrW(preview, 0)); }

void ShowFileNameInTitle(HWND dialog) {
    char format[kTitleSize] = "";
    char name[kPathSize] = "";
    // Holds the longest result: 299 characters of format and 263 of name make 562, below 600.
    char title[kTitleSize * 2];
    LoadResString(TheProgramFacts()->instance, kTextPreviewTitle, format, sizeof format);
    if (currentPreview != nullptr) FileNameOfPath(currentPreview->path, name);
    FormatText(title, sizeof title, format, name);
    SetWindowTextNarrow(dialog, title);
}

// The buttons keep their widths with their right edges 10 units inside the
// right side; the view reaches to 20 units left of them and 10 above the bottom.
void PlaceControls(HWND dialog, int width, int height) {
    // The leftmost button decides where the view ends. With a client width of 300 and buttons 50
    // wide, they run from 240 to 290 and the view ends at 220. A missing button is skipped.
    int buttonsLeft = width;
    for (int id : {kOkId, kCancelId}) {
        RECT button;
        if (!GetItemRect(dialog, id, &button)) continue;
        const int buttonWidth = button.right - button.left;
        const RECT place = {width - kEdge - buttonWidth, button.top, width - kEdge, button.bottom};
        SetItemRect(dialog, id, &place);
        if (place.left < buttonsLeft) buttonsLeft = place.left;
    }
    RECT view;
    if (!GetItemRect(dialog, kPreviewId, &view)) return;
    const RECT place = {view.left, view.top, buttonsLeft - kButtonGap, height - kEdge};
    SetItemRect(dialog, kPreviewId, &place);
    InvalidateRect(dialog, nullptr, TRUE);
}

LRESULT PreviewDialogCallback(FieldRecord*, FieldRecord*, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                              LPARAM) {
    switch (message) {
        case WM_INITDIALOG: {
            RECT client;
            GetClientRect(dialog, &client);
            // The order matters: the template's own size becomes the minimum and its rectangle is
            // remembered before PlacePreviewDialog applies the stored size. Taken later, the
            // minimum would be whatever size the user last left.
            geometry.minimumWidth = client.right - client.left;
            geometry.minimumHeight = client.bottom - client.top;
            LayoutPreviewDialog(dialog, -1, -1);
            PlacePreviewDialog(dialog);
            ShowFileNameInTitle(dialog);
            return 0;
        }
        // The preview gets the focus, so the paging and arrow keys scroll it without a click
        // first.
        case kFieldsWritten:
            FocusItem(dialog, kPreviewId);
            return 1;
        case WM_SIZE:
            LayoutPreviewDialog(dialog, LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) != kOkId && LOWORD(wParam) != kCancelId) return 0;
            // Saved for Cancel as well as OK, so the size is kept whichever way the user leaves.
            SavePreviewDialogSize(dialog);
            return 1;
        case kFieldPageMayEnd:
            return 1;
        default:
            return 0;
    }
}

}  // namespace

int RegisterPreviewClass() {
    const WindowClassRecord preview = {
        0,       PreviewWindowProc, 0,       kPreviewWordsBytes, TheProgramFacts()->instance, nullptr,
        nullptr, nullptr,           nullptr, kPreviewClass};
    return RegisterAppWindowClass(&preview) ? 1 : 0;
}

int CreatePreviewView(HWND preview) {
    if (currentPreview == nullptr) return 0;
    RECT client;
    GetClientRect(preview, &client);
    HWND child = CreateAppWindow(kViewWindowClass, "", WS_CHILD, 0, 0, client.right, client.bottom, preview, nullptr,
                                 TheProgramFacts()->instance, nullptr);
    if (child == nullptr) return 0;
    ShowWindow(child, SW_SHOWNOACTIVATE);
    Document* document = CreateDocument(nullptr, 0);
    DocumentView* view = document != nullptr ? CreateView(child, document) : nullptr;
    // The document has no view yet at this point, so it is destroyed separately, then the child
    // window. The control's window word is still zero, so no message is sent on to the destroyed
    // child.
    if (view == nullptr) {
        if (document != nullptr) DestroyDocument(document);
        DestroyWindow(child);
        return 0;
    }
    if (LayoutDevice() != nullptr) document->fontContext = LayoutDevice();
    SetWindowLongPtrW(child, 0, reinterpret_cast<LONG_PTR>(view));
    SetWindowLongPtrW(preview, 0, reinterpret_cast<LONG_PTR>(child));
    AcquireViewDC(view);
    // No menu, key table or strip follows a preview.
    view->noWindow = 1;
    // Loaded as from a template, the document takes no name and no number.
    const int32_t counter = UntitledDocumentCounter();
    // Loading as from a template draws an untitled number. The counter is put back afterwards, so
    // a preview leaves no gap in the numbers of real documents.
    UntitledDocumentCounter() = kNoUntitledNumber;
    // The template flag also skips the check for another view of the same file, so an open file
    // can be previewed. A failed load still returns 1, since the view exists; RunFilePreviewDialog
    // learns of it through loaded.
    currentPreview->loaded = OpenIntoView(document, view, currentPreview->path, kDetectFormat, 1, 1, 0);
    UntitledDocumentCounter() = counter;
    ReleaseViewDC(view);
    return 1;
}

void PreviewKeyToScroll(HWND preview, HWND viewWindow, WPARAM wParam, LPARAM lParam) {
    WPARAM scroll;
    // The key is read from bits 16 to 23 of lParam and not from wParam: 0x00220000 holds VK_NEXT
    // and scrolls a page down.
    switch ((static_cast<uint32_t>(lParam) >> 16) & 0xFF) {
        case VK_PRIOR:
            scroll = SB_PAGEUP;
            break;
        case VK_NEXT:
            scroll = SB_PAGEDOWN;
            break;
        case VK_END:
            scroll = kScrollToEnd;
            break;
        case VK_HOME:
            scroll = kScrollToStart;
            break;
        case VK_UP:
            scroll = SB_LINEUP;
            break;
        case VK_DOWN:
            scroll = SB_LINEDOWN;
            break;
        default:
            SendMessageW(GetParent(preview), kSecondKeyMessage, wParam, lParam);
            return;
    }
    SendMessageW(viewWindow, WM_VSCROLL, scroll, 0);
}

LRESULT CALLBACK PreviewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Returning -1 from WM_CREATE makes Windows destroy the control, so a failed view leaves no
    // empty preview behind.
    if (message == WM_CREATE) return CreatePreviewView(window) ? 0 : -1;
    HWND child = ChildOf(window);
    // Messages that arrive before the child is stored, or after WM_DESTROY has cleared the word,
    // get the default handling.
    if (child == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_SIZE:
            MoveWindow(child, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            return 0;
        case WM_CHAR:
            return SendMessageW(GetParent(window), message, wParam, lParam);
        case WM_FONTCHANGE:
            return SendMessageW(child, message, wParam, lParam);
        case kSecondKeyMessage:
            PreviewKeyToScroll(window, child, wParam, lParam);
            return 0;
        case kIdleMessage:
        case WM_HSCROLL:
        case WM_VSCROLL: {
            RECT pending;
            // Scrolling first paints what is pending in the dialog and the main frame; an idle
            // turn does so only when the control itself has something to paint.
            if (message != kIdleMessage || GetUpdateRect(window, &pending, FALSE)) {
                UpdateWindow(GetParent(window));
                if (HWND main = TheProgramFacts()->frameWindow) UpdateWindow(main);
            }
            return SendMessageW(child, message, wParam, lParam);
        }
        case WM_DESTROY:
            // Windows destroys the children after the parent's WM_DESTROY, so the handle is
            // dropped here before it becomes invalid.
            SetWindowLongPtrW(window, 0, 0);
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void LayoutPreviewDialog(HWND dialog, int width, int height) {
    RECT now;
    GetWindowRect(dialog, &now);
    // Cannot be confused with a real size: WM_SIZE passes unsigned 16-bit halves, which are never
    // negative.
    if (width == -1 && height == -1) {
        geometry.window = now;
        return;
    }
    // With a minimum of 300 by 200, a client size of 250 by 260 takes back the last accepted left
    // and right edges and keeps the new height. The controls are not placed here; the MoveWindow
    // brings another WM_SIZE, which does that.
    if (width < geometry.minimumWidth || height < geometry.minimumHeight) {
        if (width < geometry.minimumWidth) now.left = geometry.window.left, now.right = geometry.window.right;
        if (height < geometry.minimumHeight) now.top = geometry.window.top, now.bottom = geometry.window.bottom;
        MoveWindow(dialog, now.left, now.top, now.right - now.left, now.bottom - now.top, TRUE);
        return;
    }
    geometry.window = now;
    PlaceControls(dialog, width, height);
}

void PlacePreviewDialog(HWND dialog) { PlaceWindowAtStoredSize(dialog, SettingsSection(), SizeKey()); }

void SavePreviewDialogSize(HWND dialog) { StoreWindowSize(dialog, SettingsSection(), SizeKey()); }

int RunFilePreviewDialog(HWND owner, const char* path) {
    HINSTANCE instance = TheProgramFacts()->instance;
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(instance, kDialogFilePreview, &count);
    if (table == nullptr) return 0;
    PreviewRecord record = {};
    StrCopyN(record.path, path, kPathSize - 1);
    // Kept and put back, so that a preview started while another runs does not take away the outer
    // one's record.
    PreviewRecord* outer = currentPreview;
    currentPreview = &record;
    DisplayFacts* display = TheDisplayFacts();
    const uint32_t bars = display->scrollBarOptions;
    display->scrollBarOptions |= kBothScrollBars;
    const int end = RunFieldDialog(instance, kDialogFilePreview, DocumentDialogOwner(owner), PreviewDialogCallback,
                                   table, count, 0);
    // Only the two scroll bar bits return to their earlier state; other options changed while the
    // dialog ran are kept. If only the horizontal bar was on before, the vertical bit is cleared
    // again.
    display->scrollBarOptions = (display->scrollBarOptions & ~kBothScrollBars) | (bars & kBothScrollBars);
    currentPreview = outer;
    MemFree(table);
    return end > 0 && record.loaded ? 1 : 0;
}
