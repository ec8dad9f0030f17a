/*
 * Puts the button control behind a window class: ButtonWindowProc passes its messages to
 * RunControlWindow along with kButtonWindow, which carries the callbacks GoesToCore and
 * OwnMessage. RegisterButtonClass stores the instance before it registers the class, and
 * ButtonInstance gives null until then.
 */
#include "controls/button/button_core.h"
#include "controls/core/control_messages.h"
#include "controls/core/control_window.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {
HINSTANCE buttonInstance;
constexpr int kButtonTextLimit = 127;

// WM_ENABLE and WM_ACTIVATE are absent because OwnMessage deals with them and sets their result
// itself.
bool GoesToCore(UINT message) {
    switch (message) {
        case WM_SIZE:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_SETTEXT:
        case WM_CHAR:
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case CTL_KEYDOWN:
        case CTL_SETFONT:
        case BTM_GETCHECK:
        case BTM_SETCHECK:
        case BTM_SETIMAGE:
            return true;
        default:
            return false;
    }
}

// Returns 1 when the message is finished and *result is set; with 0, *result is left untouched.
int OwnMessage(HWND window, ControlWindowRecord* record, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    ControlCore* core = record->core;
    switch (message) {
        case WM_SIZE:
            // WM_SIZE packs the client width in the low word and the height in the high word.
            core->rect.right = LOWORD(lParam);
            core->rect.bottom = HIWORD(lParam);
            return 0;  // the core lays itself out too
        case WM_ENABLE:
            EnableCore(&record->host, core, static_cast<int>(wParam));
            *result = DefWindowProcW(window, message, wParam, lParam);
            return 1;
        case WM_ACTIVATE:
            // A button with kButtonNoFocus must not pull the focus to itself, so its host is not
            // asked.
            if (!(core->style & kButtonNoFocus)) NotifyHost(&record->host, core, CTL_FOCUSREQUEST, 0, 0);
            *result = 0;
            return 1;
        default:
            return 0;
    }
}

constexpr ControlWindowKind kButtonWindow{kItemButton, kButtonTextLimit, 0, 0, 1, GoesToCore, OwnMessage};
}  // namespace

HINSTANCE ButtonInstance() { return buttonInstance; }

LRESULT CALLBACK ButtonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return RunControlWindow(window, message, wParam, lParam, kButtonWindow);
}

int RegisterButtonClass(HINSTANCE instance) {
    buttonInstance = instance;
    return RegisterControlClass(instance, "VLBUTTON", ButtonWindowProc, 0, LoadAppCursor(nullptr, kArrowCursor),
                                nullptr);
}
