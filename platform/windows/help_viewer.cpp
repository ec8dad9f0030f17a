/*
 * Shows help as plain text in a single pop-up window that is reused while it is open.
 * ShowHelpTopic loads the text into the shared page buffer, creates the window if there is none,
 * and invalidates it so that PaintPage draws the buffer. The window procedure clears the viewer
 * handle on destruction, which lets the next request create a new window.
 */
#include "platform/windows/help_viewer.h"

#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

constexpr char kViewerClass[] = "QWKHELPVIEW";
constexpr int kViewerTopicCommand = 101;
constexpr int kPageSize = 4096;
constexpr int kMargin = 8;

HWND viewer;
uint32_t pageNumber;
WCHAR page[kPageSize];

// The text is wrapped to the client area less the margin. DT_NOPREFIX keeps an ampersand in the
// text as a character instead of an underline mark, and the old font goes back before EndPaint
// releases the dc.
void PaintPage(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT rect;
    GetClientRect(window, &rect);
    FillRect(dc, &rect, GetSysColorBrush(COLOR_WINDOW));
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    InflateRect(&rect, -kMargin, -kMargin);
    DrawTextW(dc, page, -1, &rect, DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    EndPaint(window, &paint);
}

LRESULT CALLBACK HelpViewerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            PaintPage(window);
            return 0;
        case WM_KEYDOWN:
            if (wParam != VK_ESCAPE) break;
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            // Without this the next request would try to reuse a destroyed window.
            if (window == viewer) viewer = nullptr;
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

HWND HelpViewerWindow() { return viewer; }

uint32_t HelpViewerPage() { return viewer != nullptr ? pageNumber : 0; }

int ShowHelpTopic(HWND owner, const char*, int viewerCommand, int) {
    HINSTANCE instance = TheProgramFacts()->instance;
    char text[kPageSize];
    const uint32_t number = viewerCommand == kViewerTopicCommand ? kTextHelpKeysAndMenus : kTextHelpContents;
    // Loaded before any shared state changes: on failure an open window keeps its old page, and no
    // new window is made.
    if (LoadResString(instance, number, text, sizeof text) <= 0) return 0;
    NarrowToWide(0, text, -1, page, kPageSize);
    pageNumber = number;
    if (viewer == nullptr) {
        if (!RegisterRedrawnWindowClass(instance, kViewerClass, HelpViewerProc, nullptr)) return 0;
        char caption[128] = "";
        LoadResString(instance, kTextHelpCaption, caption, sizeof caption);
        // Three quarters of the screen, centred: 640 by 480 gives a window of 480 by 360 at 80,
        // 60.
        const int width = GetSystemMetrics(SM_CXSCREEN) * 3 / 4;
        const int height = GetSystemMetrics(SM_CYSCREEN) * 3 / 4;
        viewer =
            CreateAppWindow(kViewerClass, caption, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                            (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2,
                            width, height, owner, nullptr, instance, nullptr);
        if (viewer == nullptr) return 0;
    }
    // A reused window still shows the old page, so all of it must be painted again. The focus is
    // needed for Escape to reach the window.
    InvalidateRect(viewer, nullptr, TRUE);
    SetForegroundWindow(viewer);
    SetFocus(viewer);
    return 0;
}
