#include "controls/button/button_core.h"
#include "controls/core/control_messages.h"
#include "controls/core/control_window.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {
HINSTANCE buttonInstance;
constexpr int kButtonTextLimit = 127;
}  // namespace

HINSTANCE ButtonInstance() { return buttonInstance; }

LRESULT CALLBACK ButtonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        ControlWindowRecord* record =
            CreateControlWindowRecord(window, ControlWindowKind{kItemButton, kButtonTextLimit, 0, 0});
        if (!record) return DefWindowProcW(window, message, wParam, lParam);
        return SendToWindowCore(record, WM_CREATE, wParam, lParam);
    }
    ControlWindowRecord* record = ControlWindowRecordOf(window);
    if (!record) return DefWindowProcW(window, message, wParam, lParam);
    ControlCore* core = record->core;
    switch (message) {
        case WM_DESTROY:
            DestroyControlWindowRecord(window, record);
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_SIZE:
            core->rect.right = LOWORD(lParam);
            core->rect.bottom = HIWORD(lParam);
            return SendToWindowCore(record, message, wParam, lParam);
        case WM_PAINT:
            return PaintControlWindow(window, record);
        case WM_ENABLE:
            EnableCore(&record->host, core, static_cast<int>(wParam));
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_ACTIVATE:
            if (!(core->style & kButtonNoFocus)) NotifyHost(&record->host, core, CTL_FOCUSREQUEST, 0, 0);
            return 0;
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
            return SendToWindowCore(record, message, wParam, lParam);
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

int RegisterButtonClass(HINSTANCE instance) {
    buttonInstance = instance;
    return RegisterControlClass(instance, "VLBUTTON", ButtonWindowProc, 0, LoadAppCursor(nullptr, kArrowCursor),
                                nullptr);
}
