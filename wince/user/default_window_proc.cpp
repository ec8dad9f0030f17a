// The device's default handling of messages a window procedure passes on.
#include "wince/api/gdi.h"
#include "wince/user/frame.h"
#include "wince/user/text_util.h"
#include "wince/user/window_tree.h"

using namespace wince::user;

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr) return 0;
    switch (message) {
        case WM_NCCREATE: {
            auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lparam);
            if (cs != nullptr && cs->lpszName != nullptr && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
            return TRUE;
        }
        case WM_SETTEXT:
            w->text = TextOrEmpty(reinterpret_cast<LPCWSTR>(lparam));
            if ((w->style & WS_CAPTION) == WS_CAPTION) {
                w->frame_pending = true;
            }
            return TRUE;
        case WM_GETTEXT:
            return CopyTextOut(w->text, reinterpret_cast<LPWSTR>(lparam), static_cast<int>(wparam));
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(w->text.size());
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_NCPAINT:
            PaintFrame(w);
            return 0;
        case WM_ERASEBKGND: {
            bool temporary = false;
            HBRUSH brush = ResolveBackgroundBrush(w->cls->background, &temporary);
            if (brush == nullptr) return 0;
            RECT client = ClientRect(w);
            FillRect(reinterpret_cast<HDC>(wparam), &client, brush);
            if (temporary) DeleteObject(brush);
            return 1;
        }
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_SYSCOMMAND:
            if ((wparam & 0xFFF0) == SC_CLOSE) SendMessageW(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wparam) != WA_INACTIVE && !IsChild(hwnd, GetFocus()) && GetFocus() != hwnd) SetFocus(hwnd);
            return 0;
        case WM_MOUSEACTIVATE: {
            HWND parent = (w->style & WS_CHILD) ? GetParent(hwnd) : nullptr;
            if (parent != nullptr) {
                LRESULT r = SendMessageW(parent, WM_MOUSEACTIVATE, wparam, lparam);
                if (r != 0) return r;
            }
            return 1;  // activate
        }
        case WM_CANCELMODE:
            if (GetCapture() == hwnd) ReleaseCapture();
            return 0;
        case WM_SETCURSOR:
            if (w->cls->cursor != nullptr) SetCursor(w->cls->cursor);
            return 0;
        case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
            return 0;
    }
    return 0;
}
