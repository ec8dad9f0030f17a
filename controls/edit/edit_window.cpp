#include "controls/core/control_messages.h"
#include "controls/core/control_window.h"
#include "controls/edit/edit_core.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {
constexpr int kEditWindowTextLimit = 127;
}

LRESULT CALLBACK EditWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        ControlWindowRecord* record =
            CreateControlWindowRecord(window, ControlWindowKind{kItemEdit, kEditWindowTextLimit, kEditBorder, 0});
        if (!record) return DefWindowProcW(window, message, wParam, lParam);
        return SendToWindowCore(record, message, wParam, lParam);
    }
    ControlWindowRecord* record = ControlWindowRecordOf(window);
    if (!record) return DefWindowProcW(window, message, wParam, lParam);
    auto* e = reinterpret_cast<EditCore*>(record->core);
    switch (message) {
        case WM_DESTROY:
            DestroyControlWindowRecord(window, record);
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_SIZE:
            e->head.rect.right = LOWORD(lParam);
            e->head.rect.bottom = HIWORD(lParam);
            e->textRect.right = LOWORD(lParam) - ((e->head.style & kEditBorder) ? 1 : 0);
            e->textRect.bottom = HIWORD(lParam) - ((e->head.style & kEditBorder) ? 1 : 0);
            return SendToWindowCore(record, message, wParam, lParam);
        case WM_PAINT:
            return PaintControlWindow(window, record);
        case WM_TIMER: {
            ControlCore* target = record->host.timerCore ? record->host.timerCore : record->core;
            return SendToCore(&record->host, target, message, wParam, lParam);
        }
        case WM_ENABLE:
            // The field greys its text when disabled, so it learns of the change.
            EnableCore(&record->host, record->core, static_cast<int>(wParam));
            return DefWindowProcW(window, message, wParam, lParam);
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
            return SendToWindowCore(record, message, wParam, lParam);
        default:
            if (message >= EDM_SETCOLOUR && message <= EDM_UNDO)
                return SendToWindowCore(record, message, wParam, lParam);
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

int RegisterEditClass(HINSTANCE instance) {
    if (!RegisterControlClass(instance, "VLEDIT", EditWindowProc, 0, nullptr, nullptr)) return 0;
    LoadCursorId(instance, kEditTextCursor);
    return 1;
}
