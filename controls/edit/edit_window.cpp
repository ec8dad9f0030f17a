/*
 * Puts the edit core inside a window class of its own, "VLEDIT". EditWindowProc passes each
 * message to RunControlWindow along with kEditWindow, a constant that carries the two functions
 * deciding how a message is treated. GoesToCore names the messages meant for the core, and
 * OwnMessage does the work that must happen at window level.
 */
#include "controls/core/control_messages.h"
#include "controls/core/control_window.h"
#include "controls/edit/edit_core.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {
constexpr int kEditWindowTextLimit = 127;

bool GoesToCore(UINT message) {
    switch (message) {
        case WM_SIZE:
        case WM_TIMER:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_SETTEXT:
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
        case WM_CHAR:
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_CUT:
        case WM_COPY:
        case WM_PASTE:
        case CTL_KEYDOWN:
        case CTL_SETFONT:
            return true;
        default:
            // Both ends of the range are included, so the test relies on the edit messages being
            // numbered between EDM_SETCOLOUR and EDM_UNDO.
            return message >= EDM_SETCOLOUR && message <= EDM_UNDO;
    }
}

int OwnMessage(HWND window, ControlWindowRecord* record, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* e = reinterpret_cast<EditCore*>(record->core);
    switch (message) {
        case WM_SIZE:
            e->head.rect.right = LOWORD(lParam);
            e->head.rect.bottom = HIWORD(lParam);
            // A bordered field gives up one pixel here: a size of 100 by 20 sets textRect's right
            // to 99 and bottom to 19, while head.rect gets the full 100 and 20.
            e->textRect.right = LOWORD(lParam) - ((e->head.style & kEditBorder) ? 1 : 0);
            e->textRect.bottom = HIWORD(lParam) - ((e->head.style & kEditBorder) ? 1 : 0);
            return 0;  // the core lays itself out too
        // GoesToCore does not list this message, so both the core's state and the window's default
        // handling are seen to here.
        case WM_ENABLE:
            // The field greys its text when disabled, so it learns of the change.
            EnableCore(&record->host, record->core, static_cast<int>(wParam));
            *result = DefWindowProcW(window, message, wParam, lParam);
            return 1;
        default:
            return 0;
    }
}

constexpr ControlWindowKind kEditWindow{kItemEdit, kEditWindowTextLimit, kEditBorder, 0, 1, GoesToCore, OwnMessage};
}  // namespace

LRESULT CALLBACK EditWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return RunControlWindow(window, message, wParam, lParam, kEditWindow);
}

int RegisterEditClass(HINSTANCE instance) {
    if (!RegisterControlClass(instance, "VLEDIT", EditWindowProc, 0, nullptr, nullptr)) return 0;
    LoadCursorId(instance, kEditTextCursor);
    return 1;
}
