#include "controls/core/control_messages.h"
#include "controls/core/control_window.h"
#include "controls/scrollbar/scroll_bar_core.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {
// The platform's brush of system colour 6 (window frame) as a class background.
constexpr uintptr_t kWindowFrameClassBrush = SYS_COLOR_INDEX_FLAG | COLOR_WINDOWFRAME;
}  // namespace

LRESULT CALLBACK ScrollBarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        ControlWindowRecord* record = CreateControlWindowRecord(window, ControlWindowKind{kItemScrollBar, 0, 0, 1});
        if (!record) return DefWindowProcW(window, message, wParam, lParam);
        // A bar of its own takes part before any range is set.
        reinterpret_cast<ScrollBarCore*>(record->core)->active = 1;
        return SendToWindowCore(record, message, wParam, lParam);
    }
    ControlWindowRecord* record = ControlWindowRecordOf(window);
    if (!record) return DefWindowProcW(window, message, wParam, lParam);
    ControlCore* core = record->core;
    switch (message) {
        case WM_DESTROY:
            DestroyControlWindowRecord(window, record);
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_SIZE:
            core->rect = RECT{0, 0, LOWORD(lParam), HIWORD(lParam)};
            return SendToWindowCore(record, message, wParam, lParam);
        case WM_PAINT:
            return PaintControlWindow(window, record);
        case WM_ACTIVATE:
            NotifyHost(&record->host, core, CTL_FOCUSREQUEST, 0, 0);
            return 0;
        case WM_ENABLE:
            EnableCore(&record->host, core, static_cast<int>(wParam));
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_SETTEXT:
        case WM_CHAR:
        case WM_TIMER:
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case CTL_KEYDOWN:
        case SBM_SETRANGE:
        case SBM_SETVALUE:
        case SBM_SETPROPORTION:
            return SendToWindowCore(record, message, wParam, lParam);
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

int RegisterScrollBarClass(HINSTANCE instance) {
    return RegisterControlClass(instance, "VLSCROLLBAR", ScrollBarWindowProc, CS_HREDRAW | CS_VREDRAW,
                                LoadAppCursor(nullptr, kArrowCursor), reinterpret_cast<HBRUSH>(kWindowFrameClassBrush));
}
