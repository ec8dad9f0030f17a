// Device demonstration: a framed window with a child panel, a pop-up menu
// (tap or right-click in the window, or press F10), a message box, typed
// text with a caret and a clock ticking in the caption.
//   wincedemo                      runs on the screen (SDL, or headless)
//   wincedemo --screenshot a.png [--menu b.png]
//                                  draws once headless and saves the screen
#include <cstring>
#include <string>

#include "wince/api/testing.h"
#include "wince/windows.h"

namespace {

constexpr UINT kRed = 101, kGreen = 102, kBlue = 103, kRectangle = 111, kEllipse = 112, kAbout = 120, kExit = 121;
constexpr int kPanelId = 7;
// Top of the band in which the shape is drawn and scrolled; the typed text at 70 lies above it.
constexpr int kScrolledTop = 100;

// What the window shows is kept in these variables: the messages in FrameProc change them and
// WM_PAINT draws from them.
COLORREF colour = RGB(200, 40, 40);
bool ellipse = false;
int shape_offset = 0;  // the shape moves with the scroll bar
// The prompt is 11 characters long, a length the backspace handling in WM_CHAR relies on.
std::u16string typed = u"Type here: ";
HMENU menu = nullptr;
const char* menu_shot = nullptr;

HMENU BuildMenu() {
    HMENU shapes = CreatePopupMenu();
    AppendMenuW(shapes, MF_STRING, kRectangle, u"&Rectangle");
    AppendMenuW(shapes, MF_STRING, kEllipse, u"&Ellipse");
    HMENU m = CreatePopupMenu();
    AppendMenuW(m, MF_STRING, kRed, u"&Red");
    AppendMenuW(m, MF_STRING, kGreen, u"&Green");
    AppendMenuW(m, MF_STRING, kBlue, u"&Blue");
    AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
    // With MF_POPUP the id parameter carries the submenu's handle. The submenu then belongs to
    // this menu and goes with it in DestroyMenu.
    AppendMenuW(m, MF_POPUP, reinterpret_cast<UINT_PTR>(shapes), u"&Shapes");
    // The text after the tab is only shown; the F1 key itself is handled in FrameProc.
    AppendMenuW(m, MF_STRING, kAbout, u"&About...\tF1");
    AppendMenuW(m, MF_STRING, kExit, u"E&xit");
    return m;
}

// Timer callback that runs while TrackPopupMenuEx is still waiting inside ShowMenu, the one time
// the open menu can be saved.
void CALLBACK ShootMenu(HWND, UINT, UINT_PTR id, DWORD) {
    // The timer would repeat, so it is stopped first, by the id passed in because it belongs to no
    // window.
    KillTimer(nullptr, id);
    QwkTestSaveScreen(menu_shot);
    // One Escape closes the submenu and the second the menu itself, which lets ShowMenu return.
    QwkTestKey(VK_ESCAPE, 0);
    QwkTestKey(VK_ESCAPE, 0);
}

// Sets the marks anew at each opening, so code that changes the colour or shape need not touch the
// menu.
void ShowMenu(HWND hwnd, int x, int y) {
    CheckMenuItem(menu, kRed, colour == RGB(200, 40, 40) ? MF_CHECKED : MF_UNCHECKED);
    CheckMenuItem(menu, kGreen, colour == RGB(40, 160, 40) ? MF_CHECKED : MF_UNCHECKED);
    CheckMenuItem(menu, kBlue, colour == RGB(40, 40, 200) ? MF_CHECKED : MF_UNCHECKED);
    // Both items are set, because the one to be enabled may still be grey from an earlier opening.
    EnableMenuItem(menu, ellipse ? kEllipse : kRectangle, MF_GRAYED);
    EnableMenuItem(menu, ellipse ? kRectangle : kEllipse, MF_ENABLED);
    POINT p{x, y};
    // Mouse positions arrive relative to the window, while the menu is placed in screen
    // coordinates.
    ClientToScreen(hwnd, &p);
    // Returns once the menu is closed; the choice reaches FrameProc as WM_COMMAND.
    TrackPopupMenuEx(menu, TPM_LEFTALIGN, p.x, p.y, hwnd, nullptr);
}

LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
        FillRect(hdc, &r, face);
        DeleteObject(face);
        HBRUSH edge = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
        FrameRect(hdc, &r, edge);
        DeleteObject(edge);
        SetBkMode(hdc, TRANSPARENT);
        // Negative amounts shrink the rectangle, keeping the text 6 pixels from the sides and 4
        // from the top and bottom.
        InflateRect(&r, -6, -4);
        DrawTextW(hdc, u"A child window. Tap the big window for the &menu; type to write.", -1, &r, DT_WORDBREAK);
        EndPaint(hwnd, &ps);
        return 0;
    }
    // A tap goes to the window under it, so on the panel it beeps and does not open the frame's
    // menu.
    if (message == WM_LBUTTONDOWN) {
        MessageBeep(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

// Puts the caret behind the last character. The 10 and 70 must match the text's origin in
// WM_PAINT, and the width is measured in the same default font, as neither place selects another.
void PlaceCaret(HWND hwnd) {
    HDC hdc = GetDC(hwnd);
    SIZE size{};
    GetTextExtentPoint32W(hdc, typed.c_str(), static_cast<int>(typed.size()), &size);
    ReleaseDC(hwnd, hdc);
    SetCaretPos(10 + size.cx, 70);
}

LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CREATE: {
            // With positions 0 to 99 and a page of 20, the furthest the bar can go is 99 - 20 + 1
            // = 80.
            SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE, 0, 99, 20, 0, 0};
            SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
            RECT r;
            GetClientRect(hwnd, &r);
            // For a child window the menu parameter carries its id. The panel covers rows 10 to 57
            // and so stays clear of the text at 70.
            CreateWindowExW(0, u"DemoPanel", u"", WS_CHILD | WS_VISIBLE, 10, 10, r.right - 20, 48, hwnd,
                            reinterpret_cast<HMENU>(static_cast<intptr_t>(kPanelId)), nullptr, nullptr);
            SetTimer(hwnd, 1, 1000, nullptr);
            return 0;
        }
        case WM_SETFOCUS:
            // The caret is shared by all windows of the queue, so it exists only while this one
            // has the focus. It starts hidden and is shown after it has been placed.
            CreateCaret(hwnd, nullptr, 2, 16);
            PlaceCaret(hwnd);
            ShowCaret(hwnd);
            return 0;
        case WM_KILLFOCUS:
            DestroyCaret();
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(hwnd, &ps);
            SetBkMode(hdc, TRANSPARENT);
            SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
            ExtTextOutW(hdc, 10, 70, 0, nullptr, typed.c_str(), static_cast<UINT>(typed.size()), nullptr);
            RECT client;
            GetClientRect(hwnd, &client);
            // Clipping starts after the text is drawn, since the text lies outside the band. At an
            // offset of 20 the shape reaches from 90 to 210 and its top 10 rows are cut off.
            IntersectClipRect(hdc, 0, kScrolledTop, client.right, client.bottom);
            HBRUSH brush = CreateSolidBrush(colour);
            HGDIOBJ old = SelectObject(hdc, brush);
            if (ellipse)
                Ellipse(hdc, 40, 110 - shape_offset, 240, 230 - shape_offset);
            else
                Rectangle(hdc, 40, 110 - shape_offset, 240, 230 - shape_offset);
            // The brush must be out of the device context before it can be deleted.
            SelectObject(hdc, old);
            DeleteObject(brush);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_VSCROLL: {
            int position = GetScrollPos(hwnd, SB_VERT);
            switch (LOWORD(wparam)) {
                case SB_LINEUP:
                    position -= 1;
                    break;
                case SB_LINEDOWN:
                    position += 1;
                    break;
                case SB_PAGEUP:
                    position -= 20;
                    break;
                case SB_PAGEDOWN:
                    position += 20;
                    break;
                case SB_THUMBTRACK:
                case SB_THUMBPOSITION:
                    // The thumb's position is in the high word; the cast to SHORT keeps its sign.
                    position = static_cast<SHORT>(HIWORD(wparam));
                    break;
                default:
                    // Other codes, such as the end of a scroll, move nothing.
                    return 0;
            }
            int old = GetScrollPos(hwnd, SB_VERT);
            SetScrollPos(hwnd, SB_VERT, position, TRUE);
            // Read back because SetScrollPos keeps the position in range: a page down from 70 asks
            // for 90 but reaches 80, so the picture moves by 10 and not 20.
            int moved = GetScrollPos(hwnd, SB_VERT) - old;
            if (moved != 0) {
                RECT area;
                GetClientRect(hwnd, &area);
                area.top = kScrolledTop;  // the shape's band; the text above stays
                // Changes together with the pixels: the strip uncovered by the scroll is painted
                // later at the new offset and must join the part that was moved.
                shape_offset += moved;
                // A growing position moves the picture up, hence the minus sign.
                ScrollWindowEx(hwnd, 0, -moved, &area, &area, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
            }
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            ShowMenu(hwnd, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
            return 0;
        // Windows delivers F10 as a system key, so both messages are handled here; keys not used
        // go on to DefWindowProcW.
        case WM_SYSKEYDOWN:
        case WM_KEYDOWN:
            if (wparam == VK_F10) {
                ShowMenu(hwnd, 10, 10);
                return 0;
            }
            if (wparam == VK_F1) {
                // Posted as a command so that the key and the menu item share one path.
                PostMessageW(hwnd, WM_COMMAND, kAbout, 0);
                return 0;
            }
            break;
        case WM_CHAR:
            if (wparam == 8) {
                // Backspace stops at the 11 characters of the prompt.
                if (typed.size() > 11) typed.pop_back();
            } else if (wparam >= 32) {
                typed.push_back(static_cast<char16_t>(wparam));
            }
            InvalidateRect(hwnd, nullptr, TRUE);
            // The caret follows the change to typed, because PlaceCaret measures the whole text.
            PlaceCaret(hwnd);
            return 0;
        case WM_TIMER: {
            SYSTEMTIME now{};
            GetLocalTime(&now);
            std::u16string t = u"Device demonstration  ";
            // Two digits each, so nine o'clock gives '0' and '9'.
            t += static_cast<char16_t>(u'0' + now.wHour / 10);
            t += static_cast<char16_t>(u'0' + now.wHour % 10);
            t += u':';
            t += static_cast<char16_t>(u'0' + now.wMinute / 10);
            t += static_cast<char16_t>(u'0' + now.wMinute % 10);
            SetWindowTextW(hwnd, t.c_str());
            return 0;
        }
        case WM_COMMAND:
            switch (LOWORD(wparam)) {
                case kRed:
                    colour = RGB(200, 40, 40);
                    break;
                case kGreen:
                    colour = RGB(40, 160, 40);
                    break;
                case kBlue:
                    colour = RGB(40, 40, 200);
                    break;
                case kRectangle:
                    ellipse = false;
                    break;
                case kEllipse:
                    ellipse = true;
                    break;
                case kAbout:
                    MessageBoxW(hwnd, u"Quillwerk's device: windows, messages, pen, keys, menus and drawing.", u"About",
                                MB_OK | MB_ICONINFORMATION);
                    break;
                // IDOK comes from the OK button that WS_EX_CAPTIONOKBTN puts in the caption. Both
                // ids return at once, as there is no window left to repaint.
                case IDOK:
                case kExit:
                    DestroyWindow(hwnd);
                    return 0;
            }
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_CLOSE:
            // Returning 0 without calling DefWindowProcW keeps the window open unless the answer
            // is yes. The Exit item and the OK button destroy it without asking.
            if (MessageBoxW(hwnd, u"Close the demonstration?", u"Device demonstration", MB_YESNO | MB_ICONQUESTION) ==
                IDYES) {
                DestroyWindow(hwnd);
            }
            return 0;
        case WM_DESTROY:
            // Makes GetMessageW return 0, which ends the loop in main.
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

bool Register(LPCWSTR name, WNDPROC proc, int background) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // Windows takes a system colour index plus one in place of a brush; the one keeps index 0
    // apart from a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(background + 1));
    return RegisterClassW(&wc) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    const char* shot = nullptr;
    // Stops one short of the end so that argv[i + 1] exists. Unknown arguments are ignored, and
    // --menu has an effect only together with --screenshot.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0) shot = argv[i + 1];
        if (std::strcmp(argv[i], "--menu") == 0) menu_shot = argv[i + 1];
    }
    // Both classes must exist before the frame is created, because its WM_CREATE already makes the
    // panel.
    if (!Register(u"DemoFrame", FrameProc, COLOR_WINDOW) || !Register(u"DemoPanel", PanelProc, COLOR_BTNFACE)) return 1;
    menu = BuildMenu();
    HWND frame = CreateWindowExW(WS_EX_CAPTIONOKBTN, u"DemoFrame", u"Device demonstration",
                                 WS_CAPTION | WS_VISIBLE | WS_CLIPCHILDREN, 40, 30, 400, 300, nullptr, nullptr, nullptr,
                                 nullptr);
    if (frame == nullptr) return 1;
    if (shot != nullptr) {
        QwkTestText(u"Hello, world");
        QwkTestRunUntilIdle();
        // Moves the bar from 0 to 20, so the saved screen shows the shape scrolled and clipped.
        SendMessageW(frame, WM_VSCROLL, SB_PAGEDOWN, 0);
        QwkTestRunUntilIdle();
        bool ok = QwkTestSaveScreen(shot);
        if (menu_shot != nullptr) {
            QwkTestUseManualClock(TRUE);
            // The timer and the keys are prepared before ShowMenu, which does not return until the
            // menu is closed. Four downs pass the three colours and reach Shapes, the separator
            // being skipped, and the right key opens it.
            SetTimer(nullptr, 0, 1, ShootMenu);
            QwkTestAdvanceTime(1);
            QwkTestKey(VK_DOWN, 0);
            QwkTestKey(VK_DOWN, 0);
            QwkTestKey(VK_DOWN, 0);
            QwkTestKey(VK_DOWN, 0);
            QwkTestKey(VK_RIGHT, 0);
            ShowMenu(frame, 120, 60);
        }
        DestroyMenu(menu);
        return ok ? 0 : 1;
    }
    MSG msg;
    // The comparison with zero also ends the loop on -1, which GetMessageW returns for an error.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    DestroyMenu(menu);
    return 0;
}
