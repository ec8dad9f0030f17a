/*
 * Builds menu items from 8-bit texts by widening them for the wide menu calls, and shows pop-up
 * menus through TrackPopupMenuEx.
 */
#include "platform/windows/popup_menus.h"

#include "base/text/strings.h"
#include "platform/windows/menu_layer.h"
#include "wince/api/user.h"

int AppendMenuNarrow(HMENU menu, UINT flags, UINT_PTR id, const char* text, HMENU sub) {
    // AppendMenuW copies an MF_STRING text, so the next call may overwrite this buffer.
    static WCHAR wide[2048];
    wide[0] = 0;
    if (text) NarrowToWide(0, text, -1, wide, 2048);
    // For a pop-up item Windows expects the submenu handle in the id parameter, so id is ignored
    // then.
    UINT_PTR item = (flags & MF_POPUP) ? reinterpret_cast<UINT_PTR>(sub) : id;
    AppendMenuW(menu, flags, item, (flags & MF_SEPARATOR) ? nullptr : wide);
    return 1;
}

int AppendMenuItem(HMENU menu, UINT flags, UINT_PTR id, const char* text, HMENU sub) {
    int result = AppendMenuNarrow(menu, flags, id, text, sub);
    if (flags & MF_POPUP) SetMenuSideSlot(menu, sub, -1, 1, 0, 0);
    return result;
}

int TrackPopupMenuAt(HMENU menu, UINT flags, int x, int y, int, HWND owner, int, int, int) {
    return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}
