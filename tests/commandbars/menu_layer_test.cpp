/*
 * Exercises the menu layer on real menus: sub-menu handles recorded beside each menu, labels
 * rewritten with their shortcuts, and string items turned into owner-drawn ones and back.
 * Sub-menus are looked up by position, so the record has to follow when items are inserted or
 * deleted. The suite opens the program's resources once, while tests that need the keyboard maps
 * load and free them on their own. Menus are released through DestroyMenuWithData, which drops the
 * recorded side data as well.
 */
#include "platform/windows/menu_layer.h"

#include <gtest/gtest.h>

#include <string>

#include "commandbars/keys/keyboard_map.h"
#include "commandbars/menus/menu_labels.h"
#include "dialogs/shortcut_field.h"
#include "platform/windows/popup_menus.h"
#include "tests/support/program_resources.h"
#include "wince/api/user.h"

namespace {

std::string Label(HMENU menu, UINT command) {
    char text[kMenuLabelSize];
    GetMenuItemText(menu, command, text, sizeof text, MF_BYCOMMAND);
    return text;
}

class MenuLayer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
};

}  // namespace

TEST_F(MenuLayer, ResourceMenusRecordTheirPopupsAndGetTheColumnBreakPair) {
    HMENU bar = LoadMenuResource(nullptr, kMenuDocument);
    ASSERT_NE(bar, nullptr);
    // Ten pop-ups, the combined menu, then the appended pair.
    ASSERT_EQ(CountMenuItems(bar), 13);
    // Positions count from 0: the pop-ups take 0 to 9 and the combined menu 10, which puts the
    // pair at 11 and 12.
    EXPECT_EQ(GetMenuItemIdAt(bar, 11), static_cast<int>(kColumnBreakItem));
    EXPECT_EQ(GetMenuItemIdAt(bar, 12), static_cast<int>(kColumnBreakPartner));
    HMENU edit = GetMenuSideData(bar, 1);
    ASSERT_NE(edit, nullptr);
    // A pop-up answers -1 and a separator 0, so a caller has to rule out both before using the
    // result as a command.
    EXPECT_EQ(GetMenuItemIdAt(bar, 1), -1) << "a pop-up";
    EXPECT_EQ(GetMenuItemIdAt(edit, 0), 1204);
    EXPECT_EQ(GetMenuItemIdAt(edit, 2), 0) << "a separator";
    EXPECT_EQ(FindMenuItemPosition(edit, 5702), 4);
    EXPECT_EQ(GetMenuSideData(GetMenuSideData(bar, 10), 1) != nullptr, true) << "nested pop-ups are recorded";
    EXPECT_EQ(LoadMenuResource(nullptr, 4321), nullptr);
    DestroyMenuWithData(bar);
    // The destroyed handle serves only as a lookup key here; its entry must be gone.
    EXPECT_EQ(GetMenuSideData(bar, 1), nullptr);
}

TEST_F(MenuLayer, InsertingAndDeletingMovesTheRecordedSubMenus) {
    HMENU menu = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    AppendMenuItem(menu, MF_STRING, 10, "a", nullptr);
    AppendMenuItem(menu, MF_STRING, 11, "b", nullptr);
    AppendMenuItem(menu, MF_POPUP, 0, "sub", sub);
    EXPECT_EQ(GetMenuSideData(menu, 2), sub);
    // Inserting at 0 pushes "b" to position 2 and the pop-up to 3, so slot 2 must become empty as
    // well as slot 3 filled. Deleting by command has to find the position first, then shift the
    // entries back.
    InsertMenuItemText(menu, 0, MF_BYPOSITION, 12, "c");
    EXPECT_EQ(GetMenuSideData(menu, 2), nullptr);
    EXPECT_EQ(GetMenuSideData(menu, 3), sub);
    DeleteMenuItem(menu, 12, MF_BYCOMMAND);
    EXPECT_EQ(GetMenuSideData(menu, 2), sub);
    EXPECT_EQ(CountMenuItems(menu), 3);
    HMENU empty = CreatePopupMenu();
    EXPECT_EQ(CountMenuItems(empty), 0);
    DestroyMenuWithData(empty);
    DestroyMenuWithData(menu);
}

TEST_F(MenuLayer, LabelsShowTheShortcutAndKeepTheGreyState) {
    LoadKeyboardMaps();
    HMENU menu = CreatePopupMenu();
    AppendMenuItem(menu, MF_STRING, 5603, "&Save", nullptr);
    AppendMenuItem(menu, MF_STRING, 4321, "Copy\tOld", nullptr);
    // Greyed before the label is rewritten, so that both rewrites below have a state to preserve.
    EnableMenuItem(menu, 5603, MF_BYCOMMAND | MF_GRAYED);

    ShowShortcutInMenuLabel(menu, 5603);
    char keys[kShortcutTextSize];
    EXPECT_EQ(Label(menu, 5603), std::string("&Save\t ") + FormatShortcutText(kKeyCtrl | 'S', 0, keys));
    EXPECT_TRUE(GetMenuState(menu, 5603, MF_BYCOMMAND) & MF_GRAYED) << "the rewrite keeps the item grey";
    // No shortcut is shown for this command, so the tab and the old text after it go: "Copy\tOld"
    // becomes "Copy".
    ShowShortcutInMenuLabel(menu, 4321);
    EXPECT_EQ(Label(menu, 4321), "Copy");

    // A text number travels in the pointer argument. It must be loaded as a resource text, never
    // read as an address, so the label has to equal what LoadResString gives for the same number.
    SetMenuItemLabel(menu, 5603, reinterpret_cast<const char*>(static_cast<uintptr_t>(kTextCopyNothing)));
    char copy[64];
    LoadResString(nullptr, kTextCopyNothing, copy, sizeof copy);
    EXPECT_EQ(Label(menu, 5603), copy);
    EXPECT_TRUE(GetMenuState(menu, 5603, MF_BYCOMMAND) & MF_GRAYED);
    DestroyMenuWithData(menu);
    FreeKeyboardMaps();
}

TEST_F(MenuLayer, OwnerDrawnItemsKeepTheirLabelAndMnemonic) {
    LoadKeyboardMaps();
    SetOwnerDrawnMenus(1);
    HMENU menu = CreatePopupMenu();
    AppendMenuItem(menu, MF_STRING, 5603, "&Save\tCtrl+S", nullptr);
    AppendMenuItem(menu, MF_STRING, 5605, "Save &As", nullptr);
    ASSERT_EQ(PrepareOwnerDrawItem(menu, 5603, 0), 1);
    ASSERT_EQ(PrepareOwnerDrawItem(menu, 5605, 1), 1);
    EXPECT_TRUE(GetMenuItemState(menu, 0, MF_BYPOSITION) & MF_OWNERDRAW);
    // The result has the form of a WM_MENUCHAR answer: 2 (MNC_EXECUTE) in the high word and the
    // item's position in the low word. Only the marked letter counts, whatever its case: 'a' finds
    // "Save &As" at position 1, not the plain a in "&Save". No match gives 0.
    EXPECT_EQ(FindMenuMnemonic(menu, 's'), (2 << 16) + 0);
    EXPECT_EQ(FindMenuMnemonic(menu, 'a'), (2 << 16) + 1);
    EXPECT_EQ(FindMenuMnemonic(menu, 'x'), 0);
    // Removed records leave the items as string items, never pointing at freed records.
    RemoveMenuItemRecords(menu, -2, 0);
    EXPECT_FALSE(GetMenuItemState(menu, 0, MF_BYPOSITION) & MF_OWNERDRAW);
    EXPECT_EQ(FindMenuMnemonic(menu, 's'), 0);
    // The switch outlives the test, so it is set back before other tests build menus.
    SetOwnerDrawnMenus(0);
    DestroyMenuWithData(menu);
    FreeKeyboardMaps();
}
