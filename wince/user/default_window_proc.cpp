// The device's default handling of messages a window procedure passes on.
#include "wince/api/gdi.h"
#include "wince/user/frame.h"
#include "wince/user/scroll_bar.h"
#include "wince/user/text_util.h"
#include "wince/user/window_tree.h"

using namespace wince::user;

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr) return 0;
    switch (message) {
        case WM_NCCREATE: {
            auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lparam);
            // A name may be a resource number packed into the pointer; reading that as a string
            // would touch an invalid address, so the text is then left alone.
            if (cs != nullptr && cs->lpszName != nullptr && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
            return TRUE;
        }
        case WM_SETTEXT:
            w->text = TextOrEmpty(reinterpret_cast<LPCWSTR>(lparam));
            // WS_CAPTION is made of two style bits, so the whole mask is compared: a window with
            // only a border has one of them and no title to redraw.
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
            // The empty begin and end pair validates the update region; without it the window
            // would keep receiving WM_PAINT.
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_NCPAINT:
            PaintFrame(w);
            return 0;
        case WM_ERASEBKGND: {
            // The class brush may also name a system colour; FillRect takes those forms.
            RECT client = ClientRect(w);
            // Without a class brush the result is zero, which tells the sender that the background
            // was not erased.
            return w->cls->background != nullptr &&
                   FillRect(reinterpret_cast<HDC>(wparam), &client, w->cls->background);
        }
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_SYSCOMMAND:
            // The low four bits are masked off before comparing, so 0xF063 still counts as
            // SC_CLOSE, 0xF060. Sending WM_CLOSE lets the window's own procedure refuse before the
            // default destroys it.
            if ((wparam & 0xFFF0) == SC_CLOSE) SendMessageW(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case WM_ACTIVATE:
            // Focus already on the window or one of its descendants stays there, so activation
            // doesn't take it from a child control.
            if (LOWORD(wparam) != WA_INACTIVE && !IsChild(hwnd, GetFocus()) && GetFocus() != hwnd) SetFocus(hwnd);
            return 0;
        case WM_MOUSEACTIVATE: {
            HWND parent = (w->style & WS_CHILD) ? GetParent(hwnd) : nullptr;
            if (parent != nullptr) {
                // The parent is asked first and any nonzero answer of its is final; a parent that
                // passes the message on here asks its own parent in turn.
                LRESULT r = SendMessageW(parent, WM_MOUSEACTIVATE, wparam, lparam);
                if (r != 0) return r;
            }
            return 1;  // activate
        }
        case WM_NCHITTEST:
            return FrameHitTest(w, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
        case WM_NCLBUTTONDOWN: {
            POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
            CaptionButton box = CaptionButtonAt(w, p, nullptr);
            // Caption buttons are tested before the scroll bars. Their commands are posted, so
            // they run after this click has been handled; closing then goes through WM_SYSCOMMAND
            // and WM_CLOSE to DestroyWindow.
            if (box == CaptionButton::Close)
                PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            else if (box == CaptionButton::Ok)
                // Clicked, from the window itself: not from a control of its own.
                PostMessageW(hwnd, WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(hwnd));
            else if (wparam == HTVSCROLL)
                TrackScrollBar(w, SB_VERT, p);
            else if (wparam == HTHSCROLL)
                TrackScrollBar(w, SB_HORZ, p);
            return 0;
        }
        case WM_SETREDRAW:
            // Drawing is switched off by looking invisible, without repainting.
            if (wparam)
                w->style |= WS_VISIBLE;
            else
                w->style &= ~WS_VISIBLE;
            return 0;
        case WM_CANCELMODE:
            // Capture held by another window is left alone.
            if (GetCapture() == hwnd) ReleaseCapture();
            return 0;
        case WM_SETCURSOR: {
            // A parent may choose for its children; else the class cursor.
            HWND parent = (w->style & WS_CHILD) ? GetParent(hwnd) : nullptr;
            if (parent != nullptr && SendMessageW(parent, WM_SETCURSOR, wparam, lparam)) return TRUE;
            // The class cursor applies only over the client area; elsewhere FALSE tells the sender
            // that no cursor was set.
            if (LOWORD(static_cast<uintptr_t>(lparam)) == HTCLIENT && w->cls->cursor != nullptr) {
                SetCursor(w->cls->cursor);
                return TRUE;
            }
            return FALSE;
        }
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            // Zero means that no brush is supplied for the control's background.
            return 0;
    }
    return 0;
}
