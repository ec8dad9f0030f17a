/*
 * Builds a menu bar with one popup holding an item whose text is given in 8-bit characters, then
 * reads both back through the menu calls. The popup's handle is kept as side data of the bar until
 * DestroyMenuWithData removes it.
 */
#include "platform/windows/popup_menus.h"

#include <gtest/gtest.h>

#include "platform/windows/menu_layer.h"
#include "wince/api/user.h"

TEST(PopupMenus, ItemsTakeEightBitTextsAndPopupsAreRecorded) {
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    // The literal is split because a hex escape takes in all hex digits that follow, and f is one.
    EXPECT_EQ(AppendMenuItem(file, MF_STRING, 1001,
                             "\xD6"
                             "ffnen",
                             nullptr),
              1);
    EXPECT_EQ(AppendMenuItem(bar, MF_POPUP, 0, "Datei", file), 1);
    EXPECT_EQ(GetMenuSideData(bar, 0), file);
    EXPECT_EQ(GetMenuSideData(file, 0), nullptr);
    EXPECT_EQ(GetSubMenu(bar, 0), file);
    WCHAR text[16] = {};
    GetMenuStringW(file, 0, text, 16, MF_BYPOSITION);
    EXPECT_EQ(std::u16string(text), u"\u00D6ffnen");
    EXPECT_EQ(GetMenuItemID(file, 0), 1001u);
    DestroyMenuWithData(bar);
    EXPECT_EQ(GetMenuSideData(bar, 0), nullptr);
}
