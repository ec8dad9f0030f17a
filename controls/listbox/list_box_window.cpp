#include "controls/listbox/list_box_window.h"
#include "controls/core/control_messages.h"
#include "controls/core/control_window.h"
#include "controls/listbox/list_box_core.h"
#include "wince/api/user.h"

namespace {
bool GoesToCore(UINT message) {
    switch (message) {
        case WM_SIZE:
        case WM_ACTIVATE:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_CHAR:
        case CTL_KEYDOWN:
        case CTL_SETFONT:
        case WM_ENABLE:
            return true;
        default:
            // The exact search answers "not found" with -1 here too, so it is
            // passed on rather than left to the default 0 ("row 0").
            return (message >= LBM_ADDITEM && message <= 1197 && message != 1198) || message == LBM_SETREDRAW ||
                   (message >= LBM_GETTOPINDEX && message <= 1222) || message == 1225 || message == LBM_SETCOLUMNS ||
                   (message >= LBM_SETEXTENT && message <= 1238 && message != LBM_GETITEMRECORD);
    }
}
}  // namespace

LRESULT CALLBACK ListBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        if (!CreateControlWindowRecord(window, ControlWindowKind{kItemListBox, 0, 0, 0}))
            return DefWindowProcW(window, message, wParam, lParam);
        return 0;
    }
    ControlWindowRecord* record = ControlWindowRecordOf(window);
    if (!record) return DefWindowProcW(window, message, wParam, lParam);
    ControlHost* host = &record->host;
    switch (message) {
        case WM_DESTROY:
            DestroyControlWindowRecord(window, record);
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_PAINT:
            return PaintControlWindow(window, record);
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
            return SendToCore(host, host->captureCore ? host->captureCore : record->core, message, wParam, lParam);
        case WM_TIMER:
            return SendToCore(host, host->timerCore ? host->timerCore : record->core, message, wParam, lParam);
        case LBM_GETITEMRECORD:
            return reinterpret_cast<LRESULT>(GetListItemRecord(AsList(record->core), static_cast<int32_t>(wParam)));
        default:
            if (GoesToCore(message)) return SendToWindowCore(record, message, wParam, lParam);
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

int RegisterListBoxClass(HINSTANCE instance) {
    return RegisterControlClass(instance, "VLLISTBOX", ListBoxWindowProc, CS_DBLCLKS, nullptr,
                                reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1)));
}
