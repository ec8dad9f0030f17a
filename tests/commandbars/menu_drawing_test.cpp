/*
 * Checks how owner-drawn menu items are measured: the widths gathered for a column grow from item
 * to item until a draw or a column break starts them afresh. The test hands MeasureMenuItem
 * records in the order a menu would, then asks FindMenuItemColumn where each id landed. The order
 * of the calls matters, since each measure builds on what the earlier ones left behind.
 */
#include "commandbars/menus/menu_drawing.h"

#include <gtest/gtest.h>

#include "commandbars/command_bar_record.h"
#include "commandbars/menus/menu_item_record.h"
#include "platform/windows/menu_layer.h"
#include "tests/support/dialog_host.h"
#include "wince/api/user.h"

namespace {

// The record keeps the pointers, not copies, so the strings must outlive it; literals do.
MenuItemRecord Record(const char* label, const char* shortcut = nullptr) {
    MenuItemRecord record = {};
    record.label = const_cast<char*>(label);
    record.shortcut = const_cast<char*>(shortcut);
    return record;
}

UINT Measure(HWND window, UINT id, MenuItemRecord* record, UINT* height = nullptr) {
    MEASUREITEMSTRUCT item = {ODT_MENU, 0, id, 0, 0, reinterpret_cast<ULONG_PTR>(record)};
    EXPECT_EQ(MeasureMenuItem(window, &item), 1);
    if (height) *height = item.itemHeight;
    return item.itemWidth;
}

}  // namespace

TEST(MenuDrawing, ItemsOfAColumnTakeItsWidestLabelAndShortcut) {
    PrepareDialogTests();
    TheCommandBarRecord()->inMenuLoop = 0;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"MenuDrawTest";
    RegisterClassW(&wc);
    HWND window =
        CreateWindowExW(0, u"MenuDrawTest", u"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    // A draw before marks the start of a new pop-up for the next measure.
    DRAWITEMSTRUCT draw = {ODT_MENU, 0, 1, 4, 0, nullptr, nullptr, {}, 0};
    DrawMenuItem(window, &draw);
    MenuItemRecord narrow = Record("&i"), wide = Record("&Wide label"), middle = Record("&mm", "Ctrl+M");
    const UINT first = Measure(window, 10, &narrow);
    const UINT second = Measure(window, 11, &wide);
    UINT height = 0;
    const UINT third = Measure(window, 12, &middle, &height);
    // Label and shortcut maxima are kept apart: the third item has the shorter label, yet its
    // width pairs the second item's label with its own shortcut. Were its label the longest, the
    // check on the third width would not show this.
    ASSERT_GT(wide.labelWidth, middle.labelWidth);
    EXPECT_EQ(first, static_cast<UINT>(narrow.labelWidth + 23));
    EXPECT_EQ(second, static_cast<UINT>(wide.labelWidth + 23));
    EXPECT_EQ(third, static_cast<UINT>(wide.labelWidth + middle.shortcutWidth + 23)) << "the widest so far";
    EXPECT_EQ(height, 20u) << "small text stays 20 high";
    // A column break starts the next column, which measures afresh.
    EXPECT_EQ(Measure(window, kColumnBreakItem, nullptr), 0u);
    EXPECT_EQ(Measure(window, 13, &narrow), static_cast<UINT>(narrow.labelWidth + 23));
    EXPECT_EQ(FindMenuItemColumn(12), 0);
    EXPECT_EQ(FindMenuItemColumn(13), 1);
    // An id that was never measured answers 0 too, so the result alone does not tell it from an
    // item of the first column.
    EXPECT_EQ(FindMenuItemColumn(99), 0);
    // More column breaks than slots stay in the last slot.
    for (int i = 0; i < 6; ++i) Measure(window, kColumnBreakItem, nullptr);
    // One break led to column 1 and six more would lead to 7, but the index stops at 3.
    Measure(window, 14, &narrow);
    EXPECT_EQ(FindMenuItemColumn(14), 3);
    DestroyWindow(window);
}
