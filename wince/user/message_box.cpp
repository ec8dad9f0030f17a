// Message boxes: a modal box over its owner with the text, an icon and the
// buttons its type names. Keys and the pen answer it; on the headless screen
// a loop with nothing left to do answers with the default button, so that
// unattended runs never wait for ever.
#include <algorithm>
#include <string>
#include <vector>

#include "wince/api/gdi.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"
#include "wince/display/display.h"
#include "wince/user/frame.h"
#include "wince/user/message_queue.h"
#include "wince/user/script.h"
#include "wince/user/text_util.h"

namespace wince::user {
namespace {

// key is the lower-case letter that answers with this button; BoxProc folds typed letters before
// comparing. rect stays empty until Layout places the button, in client coordinates.
struct Button {
    int id;
    const char16_t* label;
    char16_t key;
    RECT rect;
};

// State of one box, a local of MessageBoxW that the window reaches through a pointer. selected
// indexes the button Return will choose, pressed is -1 unless the pen went down on a button, and a
// result of 0 means not answered yet.
struct Box {
    std::u16string text;
    UINT type = 0;
    std::vector<Button> buttons;
    int selected = 0;
    int pressed = -1;
    int result = 0;
    RECT text_rect{};
    RECT icon_rect{};
};

// Recorded when a box is asked for and kept after it closes, so the QwkTest functions below can
// report on the last one.
std::u16string last_text, last_caption;
int box_count = 0;
int beep_count = 0;
constexpr int kMargin = 10;
constexpr int kButtonWidth = 64;
constexpr int kButtonHeight = 22;
constexpr int kIconSize = 32;

// The order here is the order on screen, and the index that the default button and the arrow keys
// work with. An unlisted type gets a single OK, so there is at least one button.
std::vector<Button> ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {{IDOK, u"OK", u'o', {}}, {IDCANCEL, u"Cancel", u'c', {}}};
        case MB_ABORTRETRYIGNORE:
            return {{IDABORT, u"Abort", u'a', {}}, {IDRETRY, u"Retry", u'r', {}}, {IDIGNORE, u"Ignore", u'i', {}}};
        case MB_YESNOCANCEL:
            return {{IDYES, u"Yes", u'y', {}}, {IDNO, u"No", u'n', {}}, {IDCANCEL, u"Cancel", u'c', {}}};
        case MB_YESNO:
            return {{IDYES, u"Yes", u'y', {}}, {IDNO, u"No", u'n', {}}};
        case MB_RETRYCANCEL:
            return {{IDRETRY, u"Retry", u'r', {}}, {IDCANCEL, u"Cancel", u'c', {}}};
    }
    return {{IDOK, u"OK", u'o', {}}};
}

// Escape answers Cancel, or OK when OK is the only button.
int EscapeAnswer(const Box& box) {
    for (const Button& b : box.buttons) {
        if (b.id == IDCANCEL) return IDCANCEL;
    }
    // Several buttons without Cancel, as in MB_YESNO, give 0. Answer ignores that, so Escape does
    // not close such a box.
    return box.buttons.size() == 1 ? box.buttons[0].id : 0;
}

// Null until MessageBoxW has stored the pointer and again once it has cleared it. BoxProc relies
// on this during creation and destruction.
Box* BoxOf(HWND hwnd) { return reinterpret_cast<Box*>(GetWindowLongW(hwnd, 0)); }

// Takes a client point and gives -1 when it lies on no button, for instance in the gap between
// two.
int ButtonAt(const Box& box, POINT p) {
    for (size_t i = 0; i < box.buttons.size(); ++i) {
        if (PtInRect(&box.buttons[i].rect, p)) return static_cast<int>(i);
    }
    return -1;
}

// Draws a filled disc with a white mark in its middle. The question and information icons share
// the blue disc and differ in the mark.
void DrawIconGlyph(HDC hdc, const RECT& r, UINT icon) {
    if (icon == 0) return;
    COLORREF colour = icon == MB_ICONHAND          ? RGB(192, 0, 0)
                      : icon == MB_ICONEXCLAMATION ? RGB(224, 160, 0)
                                                   : RGB(0, 0, 192);
    const char16_t* mark = icon == MB_ICONHAND          ? u"\u00D7"
                           : icon == MB_ICONQUESTION    ? u"?"
                           : icon == MB_ICONEXCLAMATION ? u"!"
                                                        : u"i";
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ old_brush = SelectObject(hdc, brush);
    Ellipse(hdc, r.left, r.top, r.right, r.bottom);
    // The old brush goes back first, because a brush still selected into a device context must not
    // be deleted.
    SelectObject(hdc, old_brush);
    DeleteObject(brush);
    SIZE size{};
    GetTextExtentPoint32W(hdc, mark, 1, &size);
    SetTextColor(hdc, RGB(255, 255, 255));
    ExtTextOutW(hdc, r.left + (r.right - r.left - size.cx) / 2, r.top + (r.bottom - r.top - size.cy) / 2, 0, nullptr,
                mark, 1, nullptr);
}

void Paint(HWND hwnd, Box& box) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc == nullptr) return;
    RECT client;
    GetClientRect(hwnd, &client);
    FillWithSysColour(hdc, client, COLOR_BTNFACE);
    SetBkMode(hdc, TRANSPARENT);
    HGDIOBJ old_font = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    DrawIconGlyph(hdc, box.icon_rect, box.type & MB_ICONMASK);
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    DrawTextW(hdc, box.text.c_str(), static_cast<int>(box.text.size()), &box.text_rect, DT_LEFT | DT_WORDBREAK);
    for (size_t i = 0; i < box.buttons.size(); ++i) {
        const Button& b = box.buttons[i];
        bool down = box.pressed == static_cast<int>(i);
        FillWithSysColour(hdc, b.rect, down ? COLOR_BTNSHADOW : COLOR_BTNFACE);
        HBRUSH frame = GetSysColorBrush(COLOR_WINDOWFRAME);
        FrameRect(hdc, &b.rect, frame);
        if (static_cast<int>(i) == box.selected) {
            // The selected button gets a second frame one pixel inside the first, which shows what
            // Return will choose.
            RECT inner = b.rect;
            InflateRect(&inner, -1, -1);
            FrameRect(hdc, &inner, frame);
        }
        RECT label = b.rect;
        DrawTextW(hdc, b.label, -1, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    SelectObject(hdc, old_font);
    EndPaint(hwnd, &ps);
}

// The first answer stands and an id of 0 does nothing. Setting result is what ends the loop in
// MessageBoxW; the window is destroyed there and not here.
void Answer(Box& box, int id) {
    if (id != 0 && box.result == 0) box.result = id;
}

LRESULT CALLBACK BoxProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    Box* box = BoxOf(hwnd);
    // Messages sent while the window is being created arrive before the Box is attached and get
    // the default handling.
    if (box == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
    switch (message) {
        case WM_PAINT:
            Paint(hwnd, *box);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_LBUTTONDOWN: {
            // Remembers the button under the pen and selects it, without answering yet. The
            // capture makes sure the release comes back here even if the pen leaves the window.
            box->pressed = ButtonAt(*box, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
            if (box->pressed >= 0) box->selected = box->pressed;
            SetCapture(hwnd);
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        }
        case WM_LBUTTONUP: {
            int hit = ButtonAt(*box, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
            // Answers only if the pen is lifted on the button it went down on. Sliding off before
            // lifting takes the press back.
            if (hit >= 0 && hit == box->pressed) Answer(*box, box->buttons[static_cast<size_t>(hit)].id);
            box->pressed = -1;
            ReleaseCapture();
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        }
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            // Used to wrap the selection. With three buttons, left from 0 gives (0 + 3 - 1) % 3 =
            // 2, the last one; adding count avoids a negative remainder.
            int count = static_cast<int>(box->buttons.size());
            if (wparam == VK_RETURN || wparam == VK_SPACE)
                Answer(*box, box->buttons[static_cast<size_t>(box->selected)].id);
            else if (wparam == VK_ESCAPE)
                Answer(*box, EscapeAnswer(*box));
            else if (wparam == VK_TAB || wparam == VK_RIGHT || wparam == VK_DOWN)
                box->selected = (box->selected + 1) % count;
            else if (wparam == VK_LEFT || wparam == VK_UP)
                box->selected = (box->selected + count - 1) % count;
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        }
        case WM_CHAR:
        case WM_SYSCHAR: {
            char16_t c = static_cast<char16_t>(wparam);
            // Folds A to Z to lower case to match Button::key, so a letter works with or without
            // Shift.
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
            for (const Button& b : box->buttons) {
                if (b.key == c) Answer(*box, b.id);
            }
            return 0;
        }
        case WM_COMMAND:
            // An IDOK command answers with the selected button, not with OK as such, so it has the
            // effect of Return.
            if (LOWORD(wparam) == IDOK) Answer(*box, box->buttons[static_cast<size_t>(box->selected)].id);
            return 0;
        case WM_CLOSE:
        case WM_SYSCOMMAND:
            // The low four bits of a system command are used by the system and are masked off
            // before the comparison. Closing counts as Escape, so a box without a Cancel answer
            // stays open.
            if (message == WM_CLOSE || (wparam & 0xFFF0) == SC_CLOSE) Answer(*box, EscapeAnswer(*box));
            return 0;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

LPCWSTR BoxClass() {
    // The class is registered once, at the first box. If that fails the flag stays false and the
    // next box tries again.
    static bool registered = false;
    if (!registered) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = BoxProc;
        wc.cbWndExtra = 4;
        wc.lpszClassName = u"#32770";
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        registered = RegisterClassW(&wc) != 0;
    }
    return u"#32770";
}

// Places text, icon and buttons; returns the client size.
SIZE Layout(Box& box) {
    HDC hdc = GetDC(nullptr);
    HGDIOBJ old_font = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    int screen_width = GetSystemMetrics(SM_CXSCREEN);
    // Text wraps at two thirds of the screen width but not below 120 pixels: a screen of 240 gives
    // 160.
    int max_text = std::max(120, screen_width * 2 / 3);
    RECT text{0, 0, max_text, 0};
    // Measures without drawing, in the font Paint uses. text.right and text.bottom become the size
    // of the wrapped text.
    DrawTextW(hdc, box.text.c_str(), static_cast<int>(box.text.size()), &text, DT_LEFT | DT_WORDBREAK | DT_CALCRECT);
    SelectObject(hdc, old_font);
    ReleaseDC(nullptr, hdc);
    bool icon = (box.type & MB_ICONMASK) != 0;
    // With an icon the text starts at 10 + 32 + 10 = 52, otherwise at 10.
    int left = kMargin + (icon ? kIconSize + kMargin : 0);
    // The row is at least as high as the icon, so short text does not let the buttons run into it.
    int text_height = std::max<int>(text.bottom, icon ? kIconSize : 0);
    box.icon_rect = RECT{kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize};
    box.text_rect = RECT{left, kMargin, left + text.right, kMargin + text_height};
    int count = static_cast<int>(box.buttons.size());
    int buttons_width = count * kButtonWidth + (count - 1) * kMargin;
    // The box must be wide enough for both the text and the buttons. Three buttons take 3 * 64 + 2
    // * 10 = 212, so the client is at least 232 wide even for an empty text.
    int width = std::max<int>(left + text.right + kMargin, buttons_width + 2 * kMargin);
    int top = kMargin + text_height + kMargin;
    int x = (width - buttons_width) / 2;
    for (Button& b : box.buttons) {
        b.rect = RECT{x, top, x + kButtonWidth, top + kButtonHeight};
        x += kButtonWidth + kMargin;
    }
    return SIZE{width, top + kButtonHeight + kMargin};
}

}  // namespace
}  // namespace wince::user

using namespace wince::user;

// Shows the box and runs its own message loop until there is an answer, then returns the id of the
// button. It returns 0 if the window cannot be created or is destroyed without an answer.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    Box box;
    box.text = TextOrEmpty(text);
    box.type = type;
    box.buttons = ButtonsOf(type);
    // The default button is kept in bits 8 to 11, so MB_DEFBUTTON2, 0x100, gives index 1. The next
    // line limits it to the last button: MB_DEFBUTTON3 with Yes and No gives index 1, No.
    int default_index = static_cast<int>((type & MB_DEFMASK) >> 8);
    box.selected = std::min(default_index, static_cast<int>(box.buttons.size()) - 1);
    last_text = box.text;
    last_caption = caption != nullptr ? std::u16string(caption) : std::u16string(u"Error");
    ++box_count;

    // Lets an open menu or a drag end first. RunLoop in menu_tracking.cpp stops once its window
    // has lost the capture.
    if (HWND capture = GetCapture()) SendMessageW(capture, WM_CANCELMODE, 0, 0);
    SIZE client = Layout(box);
    int frame = GetSystemMetrics(SM_CXDLGFRAME);
    int width = client.cx + 2 * frame;
    int height = client.cy + 2 * frame + GetSystemMetrics(SM_CYCAPTION);
    int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    // A child window cannot own a pop-up, so this climbs to the first window that is not a child.
    // That is also the window to disable.
    HWND top_owner = owner;
    while (top_owner != nullptr && (GetWindowLongW(top_owner, GWL_STYLE) & WS_CHILD)) top_owner = GetParent(top_owner);
    HWND hwnd =
        CreateWindowExW(WS_EX_TOPMOST | WS_EX_DLGMODALFRAME, BoxClass(), last_caption.c_str(), WS_POPUP | WS_CAPTION,
                        std::max(0, x), std::max(0, y), width, height, top_owner, nullptr, nullptr, nullptr);
    if (hwnd == nullptr) return 0;
    // Attached before the window is shown, so that the first WM_PAINT already finds its Box.
    SetWindowLongW(hwnd, 0, reinterpret_cast<LONG_PTR>(&box));
    // Remembered so that an owner which was disabled before the call, perhaps by another box, is
    // not enabled at the end.
    bool owner_was_enabled = top_owner != nullptr && IsWindowEnabled(top_owner);
    if (owner_was_enabled) EnableWindow(top_owner, FALSE);
    ShowWindow(hwnd, SW_SHOW);
    SetFocus(hwnd);

    bool quit = false;
    int quit_code = 0;
    MSG msg;
    while (box.result == 0 && IsWindow(hwnd)) {
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // While a test script is running the loop goes on waiting, since the script can still
            // send an answer.
            if (wince::display::IsHeadless() && !ScriptRunning()) {
                box.result = box.buttons[static_cast<size_t>(box.selected)].id;  // nobody is there to answer
                break;
            }
            WaitForEvents(MsUntilNextTimer());
            continue;
        }
        if (msg.message == WM_QUIT) {
            quit = true;
            quit_code = static_cast<int>(msg.wParam);
            // Quitting needs some answer for the caller: the one Escape would give, or else the
            // first button, which is Yes for MB_YESNO. The quit message is posted again after the
            // clean-up.
            box.result = EscapeAnswer(box) != 0 ? EscapeAnswer(box) : box.buttons[0].id;
            break;
        }
        // Input meant for other windows of the program waits until the box is answered.
        bool input = (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) ||
                     (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST);
        // Keys addressed to another window are sent to the box instead, so it can be answered even
        // when the focus is elsewhere. Pen messages for other windows are dropped.
        if (input && msg.hwnd != hwnd) {
            if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST)
                msg.hwnd = hwnd;
            else
                continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    int result = box.result;
    // Detaches the Box, a local of this function, before the window goes away, so messages sent by
    // DestroyWindow do not reach it.
    if (IsWindow(hwnd)) SetWindowLongW(hwnd, 0, 0);
    // The owner is enabled before the box is destroyed. A disabled window cannot be activated, so
    // in the other order the activation could pass to some other window.
    if (owner_was_enabled && IsWindow(top_owner)) EnableWindow(top_owner, TRUE);
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
    if (top_owner != nullptr && IsWindow(top_owner)) SetActiveWindow(top_owner);
    if (quit) PostQuitMessage(quit_code);
    return result;
}

// Makes no sound and only counts, for QwkTestBeepCount. The menu code calls it when a typed letter
// matches nothing.
void MessageBeep(UINT) { ++beep_count; }

int QwkTestLastMessageBoxText(LPWSTR buffer, int size) { return CopyTextOut(last_text, buffer, size); }
int QwkTestLastMessageBoxCaption(LPWSTR buffer, int size) { return CopyTextOut(last_caption, buffer, size); }
int QwkTestMessageBoxCount() { return box_count; }
int QwkTestBeepCount() { return beep_count; }
