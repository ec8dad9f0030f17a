// The platform's "STATIC" class: a text, an icon or a bitmap in a child
// window, repainted when its text, image or enabled state changes.
#include "wince/api/gdi.h"
#include "wince/api/user.h"
#include "wince/user/frame.h"
#include "wince/user/system_classes.h"

namespace wince::user {
namespace {

// Byte offset of the image handle in the window's extra bytes, which RegisterSystemClasses
// reserves.
constexpr int kImageWord = 0;

// Fills the background, then draws by the type bits of the style. The cases break instead of
// returning, so that EndPaint matches BeginPaint on every path.
void PaintStatic(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc == nullptr) return;
    RECT client;
    GetClientRect(hwnd, &client);
    DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    // The parent may supply the background brush; without one the system colour is used.
    HBRUSH brush = reinterpret_cast<HBRUSH>(SendMessageW(
        GetParent(hwnd), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd)));
    if (brush != nullptr)
        FillRect(hdc, &client, brush);
    else
        FillWithSysColour(hdc, client, COLOR_STATIC);
    HANDLE image = reinterpret_cast<HANDLE>(GetWindowLongW(hwnd, kImageWord));
    switch (style & SS_TYPEMASK) {
        case SS_BITMAP: {
            if (image == nullptr) break;
            BITMAP bm{};
            if (!GetObjectW(image, sizeof(bm), &bm)) break;
            HDC memory = CreateCompatibleDC(hdc);
            HGDIOBJ old = SelectObject(memory, image);
            // A 40 pixel bitmap in a 100 pixel client starts at 30; in a 20 pixel one it starts at
            // -10 and loses both sides equally.
            int x = (style & SS_CENTERIMAGE) ? (client.right - bm.bmWidth) / 2 : 0;
            int y = (style & SS_CENTERIMAGE) ? (client.bottom - bm.bmHeight) / 2 : 0;
            BitBlt(hdc, x, y, bm.bmWidth, bm.bmHeight, memory, 0, 0, SRCCOPY);
            // The bitmap must leave the memory context before that is deleted, as it belongs to
            // the program and can be selected into only one context at a time.
            SelectObject(memory, old);
            DeleteDC(memory);
            break;
        }
        case SS_ICON:
            if (image != nullptr) DrawIcon(hdc, 0, 0, static_cast<HICON>(image));
            break;
        default: {
            // Longer texts are drawn cut to 511 characters, as the terminator takes one place.
            WCHAR text[512];
            int length = GetWindowTextW(hwnd, text, 512);
            UINT format = (style & SS_TYPEMASK) == SS_CENTER  ? DT_CENTER
                          : (style & SS_TYPEMASK) == SS_RIGHT ? DT_RIGHT
                                                              : DT_LEFT;
            if ((style & SS_TYPEMASK) != SS_LEFTNOWORDWRAP) format |= DT_WORDBREAK;
            if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
            SetBkMode(hdc, TRANSPARENT);
            SetTextColor(hdc, GetSysColor((style & WS_DISABLED) ? COLOR_GRAYTEXT : COLOR_STATICTEXT));
            HGDIOBJ old_font = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
            DrawTextW(hdc, text, length, &client, format);
            SelectObject(hdc, old_font);
            break;
        }
    }
    EndPaint(hwnd, &ps);
}

// Keeps the image in the window itself, so one procedure serves all static controls without shared
// state.
LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_PAINT:
            PaintStatic(hwnd);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // painted whole in WM_PAINT
        case STM_SETIMAGE:
        case STM_SETICON: {
            // STM_SETICON carries the handle in wparam, STM_SETIMAGE in lparam. The old handle
            // goes back to the sender and is not deleted here.
            LONG_PTR old =
                SetWindowLongW(hwnd, kImageWord, message == STM_SETICON ? static_cast<LONG_PTR>(wparam) : lparam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return old;
        }
        case STM_GETIMAGE:
        case STM_GETICON:
            return GetWindowLongW(hwnd, kImageWord);
        case WM_SETTEXT:
        case WM_ENABLE: {
            // The default handling comes first, so the repaint is asked for after the change.
            LRESULT r = DefWindowProcW(hwnd, message, wparam, lparam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return r;
        }
        case WM_LBUTTONDOWN:
            // Without SS_NOTIFY the press is swallowed and the parent hears nothing.
            if (GetWindowLongW(hwnd, GWL_STYLE) & SS_NOTIFY) {
                SendMessageW(GetParent(hwnd), WM_COMMAND,
                             MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), STN_CLICKED),
                             reinterpret_cast<LPARAM>(hwnd));
            }
            return 0;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace

// Must run before a program creates a STATIC window.
void RegisterSystemClasses() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = StaticProc;
    // Room for the one 32-bit image handle at kImageWord.
    wc.cbWndExtra = 4;
    wc.lpszClassName = u"STATIC";
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.style = CS_PARENTDC;
    RegisterClassW(&wc);
}

}  // namespace wince::user
