// Every kind of list in one picture, driven by keys, characters and the pen
// on the headless device, compared with its reference image.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "controls/core/control_messages.h"
#include "controls/listbox/list_box_core.h"
#include "controls/listbox/list_tree.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/text_output.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "tests/controls/listbox/list_fixture.h"
#include "tests/support/control_host.h"
#include "tests/support/device/reference_image.h"
#include "wince/api/testing.h"
#include "wince/windows.h"

namespace {

// Colours are 0x00BBGGRR, so 0x0000FF is red. The names below run in the same order, and both
// arrays are indexed by the item index modulo 6; a change to one needs the same change in the
// other.
constexpr uint32_t kSwatches[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0x808080};
constexpr const char* kSwatchNames[] = {"Red", "Green", "Blue", "Yellow", "Magenta", "Grey"};

// Holds the host for all lists of the picture and plays the parent that answers their measure and
// draw requests. Input helpers run the message queue until idle, so the next step sees the
// finished result of the last one.
class ListPicture {
public:
    ListPicture() : host_(0, 0, 640, 420) {
        // The answer function keeps a pointer to this object, so the picture must stay where it
        // was constructed.
        host_.SetAnswer([this](const CoreReport& r) { return Answer(r); });
    }
    TestControlHost& host() { return host_; }
    // Each list gets the next id, starting at 1, and its texts are added one by one through
    // LBM_ADDITEM, so a sorted list orders them as they arrive.
    ListBoxCore* Add(RECT rect, uint32_t style, std::initializer_list<const char*> texts) {
        auto* list = AsList(host_.Add(kItemListBox, nullptr, rect, ++id_, style));
        for (const char* t : texts) SendToCore(host_.host(), &list->head, LBM_ADDITEM, 0, reinterpret_cast<LPARAM>(t));
        return list;
    }
    int Send(ListBoxCore* list, uint32_t message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendToCore(host_.host(), &list->head, message, wParam, lParam);
    }
    // A tap at a row's middle, through the device's pen.
    void TapRow(ListBoxCore* list, int32_t row, UINT keys = 0) {
        // Rows are placed relative to the top index, so the row must be scrolled into view. For a
        // row height of 16, row 3 with top 1 is tapped 40 pixels below the inner top.
        const int32_t y = list->inner.top + (row - list->topIndex) * list->itemHeight + list->itemHeight / 2;
        // The pen works in screen coordinates, the list in those of its host.
        POINT p = host_.ScreenPoint(list->inner.left + 20, y);
        // The modifier goes down before the tap and up after it, so it is held for the whole tap
        // and does not carry over into later input.
        if (keys) QwkTestKeyDown(static_cast<BYTE>(keys));
        QwkTestTap(p.x, p.y);
        if (keys) QwkTestKeyUp(static_cast<BYTE>(keys));
        QwkTestRunUntilIdle();
    }
    void Key(BYTE vk, UINT modifiers = 0) {
        QwkTestKey(vk, modifiers);
        QwkTestRunUntilIdle();
    }

private:
    // The owner-drawn list shows a colour swatch and its name.
    // Icon cells are as tall as their icons.
    int Answer(const CoreReport& r) {
        // The height is returned through the record and not through the result. Control then falls
        // to the next test, which answers 0 for everything but a draw request.
        if (r.code == CTL_MEASUREITEM && (r.core->style & kListIcons))
            reinterpret_cast<MeasureItemRecord*>(r.lParam)->height = 22;
        if (r.code != CTL_OWNERDRAW) return 0;
        const auto* item = reinterpret_cast<const DrawItemRecord*>(r.lParam);
        const RECT& rc = item->rect;
        RECT back = rc;
        // The background comes first because it covers the whole row. Bit 1 of the state marks a
        // selected row and also picks the text colour below.
        FillRectangleWith(item->context, &back, CachedBrush((item->state & 1) ? kBrushSelection : kBrushWindowColour));
        // This brush is made for one swatch and freed as soon as it has been used, unlike the
        // cached brushes, which are not freed here.
        BrushRecord* swatch = CreateBrushRecordFrom(kBrushStyleSolid, kSwatches[item->itemIndex % 6], nullptr, 0);
        // The swatch is 20 pixels wide and ends at 23, which leaves 5 pixels before the name at
        // 28.
        RECT box{rc.left + 3, rc.top + 2, rc.left + 23, rc.bottom - 2};
        FillRectangleWith(item->context, &box, swatch);
        FreeBrushRecord(swatch);
        FrameRectangle(item->context, box.left, box.top, box.right, box.bottom, 1, 1, CachedBrush(kBrushBlack));
        const char* name = kSwatchNames[item->itemIndex % 6];
        // Without a transparent background the text would paint its own box over the row's fill.
        SetContextBackColour(item->context, kTransparentColour);
        SetContextTextColour(item->context, SysColour((item->state & 1) ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        DrawFormattedText(item->context, rc.left + 28, rc.top, ETO_CLIPPED, &rc, name,
                          static_cast<int>(std::strlen(name)), nullptr, 0);
        return 0;
    }

    TestControlHost host_;
    uint32_t id_ = 0;
};

constexpr uint32_t kFramed = kListBorder | kListVScroll;

ListItem* AddTreeItem(ListPicture& p, ListBoxCore* list, ListItem* parent, const char* text, uint16_t flags) {
    return InsertTree(p.host(), list, parent, text, flags);
}

// The raised look (2) and the flat look with hot tracking (16), whose
// borders and bars differ.
class ListScreenshot : public ::testing::TestWithParam<uint32_t> {};

TEST_P(ListScreenshot, EveryKindOfListDrivenByKeysTypeAheadAndPen) {
    const uint32_t look = GetParam();
    // The look is chosen before the picture creates its host and lists.
    PrepareControlTests(look);
    ListPicture p;
    // Single selection: the pen picks a row, Down moves on, type-ahead jumps.
    ListBoxCore* single = p.Add(RECT{8, 8, 158, 120}, kFramed | kListSorted,
                                {"Tahoma", "Arial", "Courier New", "Times New Roman", "Verdana", "Georgia", "Symbol",
                                 "Wingdings", "Bookman", "Garamond", "Helvetica", "Palatino"});
    p.host().Focus(&single->head);
    // Sorted, the list begins Arial, Bookman, Courier New, Garamond, Georgia. The tap selects
    // Bookman, Down moves to Courier New, and "g" jumps to Garamond, the first match after it.
    p.TapRow(single, 1);
    p.Key(VK_DOWN);
    QwkTestChar(L'g');
    QwkTestRunUntilIdle();
    EXPECT_STREQ(GetListItemText(single, single->selection), "Garamond");

    // Toggle-multiple: Space toggles the row under the caret.
    ListBoxCore* toggle = p.Add(RECT{166, 8, 316, 120}, kFramed | kListToggleMultiple,
                                {"Headers", "Footers", "Footnotes", "Comments", "Fields", "Pictures"});
    p.host().Focus(&toggle->head);
    // Space selects row 0, two steps down and Space select row 2, and the tap adds row 4, which
    // makes three. Down alone changes no selection here.
    p.Key(VK_SPACE);
    p.Key(VK_DOWN);
    p.Key(VK_DOWN);
    p.Key(VK_SPACE);
    p.TapRow(toggle, 4);
    EXPECT_EQ(p.Send(toggle, LBM_GETSELCOUNT), 3);

    // Extended: a tap, then a Shift tap selects the range.
    ListBoxCore* extended = p.Add(RECT{324, 8, 474, 120}, kFramed | kListExtended,
                                  {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"});
    p.TapRow(extended, 1);
    // The Shift tap extends from the row tapped before: rows 1 to 3, Tuesday to Thursday.
    p.TapRow(extended, 3, VK_SHIFT);
    EXPECT_EQ(p.Send(extended, LBM_GETSELCOUNT), 3);

    // Owner-drawn rows: the host draws swatches.
    ListBoxCore* owner = p.Add(RECT{482, 8, 632, 120}, kFramed | kListOwnerDrawn, {"", "", "", "", "", ""});
    // The texts are empty because Answer draws from the index alone; row 2 shows the blue swatch
    // on the selection colour.
    p.Send(owner, LBM_SELECTITEM, 2);

    // Tab columns with a grid and alternate row colours.
    ListBoxCore* tabs = p.Add(RECT{8, 128, 316, 240}, kFramed | kListTabStops | kListGrid,
                              {"Name\tSize\tChanged", "Letter.qwk\t12 KB\t3.4.2026", "Report.qwk\t240 KB\t12.5.2026",
                               "Notes.txt\t1 KB\t1.6.2026", "Budget.rtf\t33 KB\t30.6.2026"});
    const int32_t stops[] = {0, 120, 200};
    // The count, 3, must match the array, which is passed as a bare pointer.
    p.Send(tabs, LBM_SETTABSTOPS, 3, reinterpret_cast<LPARAM>(stops));
    p.Send(tabs, LBM_SETCOLOUR, 3, 0xF0F0E0);
    p.Send(tabs, LBM_SELECTITEM, 2);

    // Icon cells.
    ListBoxCore* icons = p.Add(RECT{324, 128, 380, 240}, kListBorder | kListIconButtons, {});
    // Icon lists store data words, so resource ids are sent where other lists get a text pointer;
    // that is also why the list is created without texts.
    for (int id : {kIconTreeFolder, kIconTreeFolderOpen, kIconTreeLeaf})
        p.Send(icons, LBM_ADDITEM, 0, static_cast<LPARAM>(id));
    p.Send(icons, LBM_SELECTITEM, 1);

    // Multi-column.
    ListBoxCore* columns = p.Add(RECT{388, 128, 632, 190}, kListBorder | kListMultiColumn,
                                 {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"});
    // Three columns of three rows hold the nine items exactly.
    p.Send(columns, LBM_SETCOLUMNS, 0, 3 | (3 << 16));
    p.host().Focus(&columns->head);
    p.Key(VK_RIGHT);

    // Disabled.
    p.Add(RECT{388, 196, 632, 240}, kListBorder | kCoreDisabled, {"Disabled list", "grey rows"});

    // A tree: expanded by keys and by the pen on its buttons.
    ListBoxCore* tree = p.Add(RECT{8, 248, 316, 412}, kFramed | kListTree | kListSorted, {});
    // Items are inserted under the pointer of their parent, so a parent has to be added before its
    // children.
    ListItem* letters = AddTreeItem(p, tree, nullptr, "Letters", kTreeExpandable | kTreeShowsIcon | kTreeOpenIcon);
    AddTreeItem(p, tree, letters, "Private", kTreeExpandable | kTreeShowsIcon | kTreeOpenIcon);
    AddTreeItem(p, tree, letters, "Invitation.qwt", kTreeShowsIcon);
    AddTreeItem(p, tree, letters, "Business.qwt", kTreeShowsIcon);
    ListItem* reports = AddTreeItem(p, tree, nullptr, "Reports", kTreeExpandable | kTreeShowsIcon | kTreeOpenIcon);
    AddTreeItem(p, tree, reports, "Annual.qwt", kTreeShowsIcon);
    AddTreeItem(p, tree, nullptr, "Memo.qwt", kTreeShowsIcon);
    p.host().Focus(&tree->head);
    p.Key(VK_HOME);
    p.Key(VK_RIGHT);  // expands Letters
    // The three top-level items plus the three children of Letters; Reports is still closed and
    // hides its own child.
    EXPECT_EQ(ListRowCount(tree), 6);
    // The pen on Reports' button expands it.
    const int32_t reportsRow = TreeItemRow(tree, reports);
    RECT button{tree->inner.left, 0, 0, 0};
    // Measuring moves the rectangle's left edge past the button, so a point 4 pixels to its left
    // lands on the button. The vertical position is counted from row 0 and relies on the tree
    // being unscrolled.
    MeasureTreeRow(nullptr, tree, reports, &button, 0);
    POINT at = p.host().ScreenPoint(button.left - 4, tree->inner.top + reportsRow * tree->itemHeight + 8);
    QwkTestTap(at.x, at.y);
    QwkTestRunUntilIdle();
    // Annual.qwt is the one row added to the six.
    EXPECT_EQ(ListRowCount(tree), 7);
    p.Key(VK_DOWN);
    p.Key(VK_DOWN);

    // A full repaint makes the picture show the final state of all lists, however each of them was
    // updated on the way.
    p.host().Repaint();
    QwkTestRunUntilIdle();
    // Look 2 uses the plain name; look 16 becomes list_kinds_look_16, so each look has its own
    // reference image.
    const std::string name = look == 2 ? "list_kinds" : "list_kinds_look_" + std::to_string(look);
    std::string path = SaveTestScreen(name.c_str());
    // The comparison answers with text, empty when the images agree, so a failure prints its
    // reason.
    EXPECT_EQ(CompareWithReference(path, name, ImageTolerance{48, 0.03}, RECT{0, 0, 0, 0}), "");
}

INSTANTIATE_TEST_SUITE_P(Looks, ListScreenshot, ::testing::Values(2u, 16u));

}  // namespace
