#include "controls/listbox/list_box_window.h"

#include "controls/core/control_messages.h"
#include "controls/core/control_window.h"
#include "controls/listbox/list_box_core.h"
#include "controls/listbox/list_tree.h"
#include "dialogs/dialogs.h"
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

// Answers whose pointers do not fit a core handler's int result (the core
// answers these with 1 or 0 for an item or none).
int OwnMessage(HWND, ControlWindowRecord* record, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    ControlHost* host = &record->host;
    ListBoxCore* list = AsList(record->core);
    HostCallScope scope(host);
    const ListItem* answer;
    switch (message) {
        case LBM_GETITEMRECORD:
            answer = GetListItemRecord(list, static_cast<int32_t>(wParam));
            break;
        case LBM_INSERTTREEITEM:
            answer = InsertTreeItem(host, list, host->pool, reinterpret_cast<const ListItem*>(lParam),
                                    static_cast<uint32_t>(wParam));
            break;
        case LBM_GETSELECTEDTREEITEM:
            answer = GetTreeItemAtRow(list, list->selection);
            break;
        case LBM_FINDTREEPATH:
            answer = FindTreePath(host, list, wParam, lParam);
            break;
        default:
            return 0;
    }
    *result = reinterpret_cast<LRESULT>(answer);
    return 1;
}

constexpr ControlWindowKind kListBoxWindow{kItemListBox, 0, 0, 0, 1, GoesToCore, OwnMessage};
}  // namespace

LRESULT CALLBACK ListBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return RunControlWindow(window, message, wParam, lParam, kListBoxWindow);
}

int RegisterListBoxClass(HINSTANCE instance) {
    const auto background = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
    // In a dialog "VLLISTBOX" is a windowless item whose answers are 32-bit;
    // a tree whose items are asked for by pointer is a window of its own there.
    if (!RegisterControlClass(instance, "VLLISTBOX", ListBoxWindowProc, CS_DBLCLKS, nullptr, background) ||
        !RegisterControlClass(instance, kTreeListClass, ListBoxWindowProc, CS_DBLCLKS, nullptr, background))
        return 0;
    // The default row height is kept in one byte.
    const uint32_t rowHeight = (GetDialogUnitBase() >> 16) & 0xFF;
    if (rowHeight) SetDefaultListRowHeight(static_cast<int32_t>(rowHeight));
    return 1;
}
