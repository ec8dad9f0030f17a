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
        case WM_TIMER:
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case CTL_KEYDOWN:
        case CTL_SETFONT:
        // The list greys its rows when disabled, so it learns of the change.
        case WM_ENABLE:
            return true;
        default:
            // The exact search answers "not found" with -1 here too, so it is
            // passed on rather than left to the default 0 ("row 0").
            return (message >= LBM_ADDITEM && message <= LBM_SELECTROW) || message == LBM_SETREDRAW ||
                   (message >= LBM_GETTOPINDEX && message <= LBM_STYLE) || message == LBM_SETTABSTOPS ||
                   message == LBM_SETCOLUMNS || (message >= LBM_SETEXTENT && message <= LBM_SETCOLOUR);
    }
}

// Answers whose pointers do not fit a core handler's int result.
int OwnMessage(HWND, ControlWindowRecord* record, UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
    const ListBoxCore* list = AsList(record->core);
    const auto index = static_cast<int32_t>(wParam);
    switch (message) {
        case LBM_GETITEMRECORD:
            *result = reinterpret_cast<LRESULT>(GetListItemRecord(list, index));
            return 1;
        default:
            return 0;
    }
}

constexpr ControlWindowKind kListBoxWindow{kItemListBox, 0, 0, 0, 1, GoesToCore, OwnMessage};
}  // namespace

LRESULT CALLBACK ListBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return RunControlWindow(window, message, wParam, lParam, kListBoxWindow);
}

int RegisterListBoxClass(HINSTANCE instance) {
    return RegisterControlClass(instance, "VLLISTBOX", ListBoxWindowProc, CS_DBLCLKS, nullptr,
                                reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1)));
}
