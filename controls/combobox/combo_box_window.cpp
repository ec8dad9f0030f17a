/*
 * Wraps a combobox core in a window of its own and registers the two window classes comboboxes
 * need. The window procedure leaves the work to RunControlWindow, which gets kComboBoxWindow and
 * with it the GoesToCore filter, then adjusts the window's height once after creation.
 */
#include "controls/combobox/combo_box_window.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_messages.h"
#include "controls/core/control_window.h"
#include "dialogs/dialogs.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {
constexpr int kComboTextLimit = 127;

bool GoesToCore(UINT message) {
    switch (message) {
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_SETTEXT:
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
        case WM_CHAR:
        case WM_TIMER:
        case WM_COMMAND:
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case CTL_KEYDOWN:
        case CTL_SETFONT:
        case CTL_OWNERDRAW:
        case CTL_MEASUREITEM:
        case CBM_ADDITEM:
        case CBM_DELETEITEM:
        case CBM_SELECTITEM:
        case CBM_FINDPREFIX:
        case CBM_GETCOUNT:
        case CBM_INSERTITEM:
        case CBM_GETITEMTEXTLEN:
        case CBM_SETREDRAW:
        case CBM_SHOWDROPDOWN:
        case CBM_GETITEMHEIGHT:
        case CBM_GETOPENSELECTION:
            return true;
        default:
            // The range test relies on the message numbers from CBM_GETLISTRECT to CBM_SETEDITSEL
            // forming one block; a message numbered inside it is accepted without being listed
            // above.
            return message >= CBM_GETLISTRECT && message <= CBM_SETEDITSEL;
    }
}

constexpr ControlWindowKind kComboBoxWindow{kItemComboBox, kComboTextLimit, 0, 0, 0, GoesToCore, nullptr};

// A combobox of a drop-down kind keeps only its face's height: the window
// follows.
void FitWindowToCore(HWND window, ControlWindowRecord* record) {
    RECT client;
    GetClientRect(window, &client);
    const RECT& core = record->core->rect;
    if (core.bottom == client.bottom) return;
    RECT outer, parentRect = {};
    // MoveWindow takes a child's position relative to its parent, so the parent's origin is
    // subtracted: 60 with a parent at 50 gives 10. Without a parent, parentRect stays zero and the
    // position is unchanged.
    WindowRectangle(window, &outer);
    if (HWND parent = GetParent(window)) WindowRectangle(parent, &parentRect);
    MoveWindow(window, outer.left - parentRect.left, outer.top - parentRect.top, client.right - client.left,
               core.bottom - core.top, TRUE);
}
}  // namespace

LRESULT CALLBACK ComboBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = RunControlWindow(window, message, wParam, lParam, kComboBoxWindow);
    // Must come after RunControlWindow, because the record looked up here is set up while
    // WM_CREATE is handled. Without a record the window keeps its size.
    if (message == WM_CREATE)
        if (ControlWindowRecord* record = ControlWindowRecordOf(window)) FitWindowToCore(window, record);
    return result;
}

int RegisterComboBoxClasses(HINSTANCE instance) {
    if (!RegisterControlClass(instance, "VLCOMBOBOX", ComboBoxWindowProc, CS_DBLCLKS, nullptr, nullptr)) return 0;
    if (!RegisterControlClass(instance, "VLCOMBOLB", ComboDropListWindowProc, CS_DBLCLKS, nullptr, nullptr)) return 0;
    // The high half of the dialog units is the vertical one: 0x00100008 gives an item height of
    // 16. A failed registration returns before this, leaving the height unset.
    SetComboItemHeight(static_cast<uint16_t>(GetDialogUnitBase() >> 16));
    return 1;
}
