#include "controls/core/control_messages.h"
#include "controls/core/control_window.h"
#include "controls/static/static_core.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {
HINSTANCE staticInstance;
constexpr int kStaticWindowTextLimit = 511;
}  // namespace

HINSTANCE StaticInstance() { return staticInstance; }

LRESULT CALLBACK StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        if (!CreateControlWindowRecord(window, ControlWindowKind{kItemStatic, kStaticWindowTextLimit, 0, 0}))
            return DefWindowProcW(window, message, wParam, lParam);
        return 0;
    }
    ControlWindowRecord* record = ControlWindowRecordOf(window);
    if (!record) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_DESTROY:
            DestroyControlWindowRecord(window, record);
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_PAINT:
            return PaintControlWindow(window, record);
        case WM_ENABLE:
        case WM_SETTEXT:
        case WM_GETTEXT:
        case WM_CHAR:
        case CTL_KEYDOWN:
        case CTL_SETFONT:
        case kStaticSetIcon:
        case kStaticSetColour:
        case kStaticSetPath:
            return SendToWindowCore(record, message, wParam, lParam);
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

int RegisterStaticClass(HINSTANCE instance) {
    staticInstance = instance;
    return RegisterControlClass(instance, "VLSTATIC", StaticWindowProc, 0, LoadAppCursor(nullptr, kArrowCursor),
                                nullptr);
}
