// Interim service: messages to dialog items by id, until the dialogs are built.
#include "dialogs/dialog_items.h"

#include "wince/api/user.h"

LRESULT SendItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessageW(item, message, wParam, lParam) : 0;
}
