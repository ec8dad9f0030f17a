/*
 * Checks menus as data, found by position or by command, and as pop-ups driven by keys, characters
 * and pen. TrackPopupMenu and TrackPopupMenuEx run their own loop until something is chosen or the
 * menu is cancelled, so each test queues its input before the call. The owner window takes part
 * through the fixture's Reaction hook: returning true answers a message, and returning false lets
 * it go on. Most tests share the menu that BuildMenu makes.
 */
#include "window_fixture.h"

namespace {

// File menu: New, Open (grayed), separator, Recent > (One, Two), Exit.
HMENU BuildMenu() {
    HMENU recent = CreatePopupMenu();
    AppendMenuW(recent, MF_STRING, 21, u"&One");
    AppendMenuW(recent, MF_STRING, 22, u"&Two");
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 10, u"&New\tCtrl+N");
    AppendMenuW(menu, MF_STRING | MF_GRAYED, 11, u"&Open");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    // With MF_POPUP the id argument holds the submenu's handle. The submenu then belongs to the
    // menu, so destroying the menu is enough.
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), u"&Recent");
    AppendMenuW(menu, MF_STRING, 12, u"E&xit");
    return menu;
}

}  // namespace

TEST_F(WindowTest, MenuItemsByPositionAndByCommand) {
    HMENU menu = BuildMenu();
    // The two items of the submenu are not counted.
    EXPECT_EQ(GetMenuItemCount(menu), 5);
    EXPECT_EQ(GetMenuItemID(menu, 0), 10u);
    EXPECT_EQ(GetMenuItemID(menu, 2), 0u);                     // separator
    EXPECT_EQ(GetMenuItemID(menu, 3), static_cast<UINT>(-1));  // pop-up
    HMENU recent = GetSubMenu(menu, 3);
    ASSERT_NE(recent, nullptr);
    // The result is the state before the call, 0 for unchecked; EnableMenuItem below answers the
    // same way, and with -1 when no item has the command.
    EXPECT_EQ(CheckMenuItem(menu, 22, MF_CHECKED), 0u);  // found inside the submenu by command
    EXPECT_EQ(GetMenuState(recent, 1, MF_BYPOSITION) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(EnableMenuItem(menu, 11, MF_ENABLED), static_cast<DWORD>(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(menu, 99, MF_GRAYED), static_cast<DWORD>(-1));

    // Goes in front and moves the others down by one: New is now at position 1 and Recent at 4.
    // For an owner-drawn item the text argument is kept as its item data.
    InsertMenuW(menu, 0, MF_BYPOSITION | MF_OWNERDRAW, 9, reinterpret_cast<LPCWSTR>(0x1234));
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID | MIIM_DATA | MIIM_TYPE;
    ASSERT_TRUE(GetMenuItemInfoW(menu, 0, TRUE, &info));
    EXPECT_EQ(info.wID, 9u);
    EXPECT_EQ(info.dwItemData, 0x1234u);
    EXPECT_TRUE(info.fType & MFT_OWNERDRAW);
    WCHAR text[8];
    info.fMask = MIIM_TYPE;
    info.dwTypeData = text;
    // The size includes the terminator, so seven characters fit: "&New", the tab and "Ct".
    info.cch = 8;
    ASSERT_TRUE(GetMenuItemInfoW(menu, 10, FALSE, &info));
    EXPECT_EQ(std::u16string(text), u"&New\tCt");  // cut to the buffer
    info.fMask = MIIM_TYPE | MIIM_STATE;
    info.fType = MFT_STRING;
    info.fState = MFS_CHECKED;
    info.dwTypeData = const_cast<LPWSTR>(u"Renamed");
    ASSERT_TRUE(SetMenuItemInfoW(menu, 10, FALSE, &info));
    EXPECT_EQ(GetMenuStringW(menu, 1, text, 8, MF_BYPOSITION), 7);

    EXPECT_TRUE(DeleteMenu(menu, 4, MF_BYPOSITION));  // the pop-up item takes its submenu along
    EXPECT_FALSE(IsMenu(recent));
    EXPECT_TRUE(DestroyMenu(menu));
    // The handle is dead after DestroyMenu, and the count reports that with -1.
    EXPECT_EQ(GetMenuItemCount(menu), -1);
}

TEST_F(WindowTest, PopupMenuChosenByKeysThroughASubmenu) {
    HWND owner = Frame(0, 0, 300, 300);
    HMENU menu = BuildMenu();
    QwkTestRunUntilIdle();
    std::vector<HMENU> initialised;
    // Only records the order in which the menus are announced.
    Reaction() = [&](HWND, UINT message, WPARAM wparam, LPARAM, LRESULT*) {
        if (message == WM_INITMENUPOPUP) initialised.push_back(reinterpret_cast<HMENU>(wparam));
        return false;
    };
    Log().clear();
    // Down to New, past the grayed Open and the separator, to Recent; open it, take the second.
    QwkTestKey(VK_DOWN, 0);
    QwkTestKey(VK_DOWN, 0);
    // The third press reaches Recent: the grayed Open takes a press of its own, and only the
    // separator is skipped.
    QwkTestKey(VK_DOWN, 0);
    QwkTestKey(VK_RIGHT, 0);
    // Opening by the right key already selects One, so a single press moves to Two.
    QwkTestKey(VK_DOWN, 0);
    QwkTestKey(VK_RETURN, 0);
    UINT chosen = TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTALIGN, 200, 100, owner, nullptr);
    EXPECT_EQ(chosen, 22u);
    // The submenu is announced when it is opened, after the menu that holds it.
    std::vector<HMENU> expected{menu, GetSubMenu(menu, 3)};
    EXPECT_EQ(initialised, expected);
    EXPECT_EQ(MessagesTo(owner, {WM_ENTERMENULOOP, WM_EXITMENULOOP}),
              (std::vector<UINT>{WM_ENTERMENULOOP, WM_EXITMENULOOP}));
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyMenu(menu);
}

TEST_F(WindowTest, PopupMenuMnemonicsMenuCharAndCommandToOwner) {
    HWND owner = Frame(0, 0, 300, 300);
    HMENU menu = BuildMenu();
    QwkTestRunUntilIdle();
    Reaction() = [&](HWND, UINT message, WPARAM wparam, LPARAM, LRESULT* result) {
        // The low word is the typed character. The answer holds the item's position in its low
        // word, where 4 is Exit counting the separator, and what to do with it in the high word.
        if (message == WM_MENUCHAR && LOWORD(wparam) == u'q') {
            *result = MAKELONG(4, MNC_EXECUTE);  // the owner picks Exit
            return true;
        }
        return false;
    };
    QwkTestChar(u'o');  // Open is grayed: its mnemonic does nothing
    QwkTestChar(u'q');
    // Without TPM_RETURNCMD the result tells success, and the command goes to the owner as a
    // message.
    EXPECT_TRUE(TrackPopupMenu(menu, 0, 10, 10, 0, owner, nullptr));
    Log().clear();
    QwkTestRunUntilIdle();  // the command was posted
    ASSERT_EQ(MessagesTo(owner, {WM_COMMAND}).size(), 1u);
    for (const Received& r : Log()) {
        if (r.message == WM_COMMAND) {
            EXPECT_EQ(LOWORD(r.wparam), 12);
        }
    }
    DestroyMenu(menu);
}

TEST_F(WindowTest, PopupMenuItemPickedByTheKeyOfItsMnemonic) {
    HWND owner = Frame(0, 0, 300, 300);
    HMENU menu = BuildMenu();
    QwkTestRunUntilIdle();
    // A key press picks E&xit by its mnemonic, as a typed character does;
    // Escape closes the menu and leaves no character for the window.
    QwkTestKey('X', 0);
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 20, 20, owner, nullptr), 12);
    QwkTestKey(VK_ESCAPE, 0);
    // 0 means that the menu closed without a choice.
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 20, 20, owner, nullptr), 0);
    Log().clear();
    QwkTestRunUntilIdle();
    // The closing Escape must not turn into a WM_CHAR for the owner once its messages run.
    EXPECT_TRUE(MessagesTo(owner, {WM_CHAR}).empty());
    DestroyMenu(menu);
}

TEST_F(WindowTest, PopupMenuByPenAndCancelledWhenLeftAlone) {
    HWND owner = Frame(0, 0, 300, 300);
    HMENU menu = BuildMenu();
    QwkTestRunUntilIdle();
    // The menu opens at (20, 20); its first item lies just below the top border.
    QwkTestPenMove(30, 24);
    QwkTestTap(30, 24);
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 20, 20, owner, nullptr), 10);
    QwkTestTap(290, 290);  // outside: cancels
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 20, 20, owner, nullptr), 0);
    // No input is queued this time; the call must give up by itself and not wait forever.
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 20, 20, owner, nullptr), 0);  // nobody answers
    DestroyMenu(menu);
}

TEST_F(WindowTest, OwnerDrawnMenuItemsAreMeasuredAndDrawnByTheOwner) {
    HWND owner = Frame(0, 0, 300, 300);
    HMENU menu = CreatePopupMenu();
    // The item has no text: 0x55 is item data, handed back to the owner in both messages.
    AppendMenuW(menu, MF_OWNERDRAW, 5, reinterpret_cast<LPCWSTR>(0x55));
    QwkTestRunUntilIdle();
    ULONG_PTR measured = 0, drawn = 0;
    Reaction() = [&](HWND, UINT message, WPARAM, LPARAM lparam, LRESULT*) {
        if (message == WM_MEASUREITEM) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
            measured = mis->itemData;
            // The owner decides the size here, and the rectangle in WM_DRAWITEM must have the same
            // height of 25.
            mis->itemWidth = 80;
            mis->itemHeight = 25;
            return true;
        }
        if (message == WM_DRAWITEM) {
            auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lparam);
            EXPECT_EQ(dis->CtlType, static_cast<UINT>(ODT_MENU));
            EXPECT_EQ(dis->rcItem.bottom - dis->rcItem.top, 25);
            drawn = dis->itemData;
            return true;
        }
        return false;
    };
    // Escape closes the menu, yet the item is measured and drawn before that.
    QwkTestKey(VK_ESCAPE, 0);
    TrackPopupMenuEx(menu, TPM_RETURNCMD, 10, 10, owner, nullptr);
    EXPECT_EQ(measured, 0x55u);
    EXPECT_EQ(drawn, 0x55u);
    DestroyMenu(menu);
}
