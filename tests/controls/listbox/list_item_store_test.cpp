/*
 * Checks how a list box stores its items: insertion order, searches, text copies, deletion, reset
 * and the limits on size and count. Make puts a new list into the fixture's host, Send and Add
 * drive it by messages, and the tests then read the item array and the selection, caret and anchor
 * indexes directly. A refused insertion or deletion answers -2, while a failed search or text
 * query answers -1. The last test repeats some queries through a real window.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/windows/window_utils.h"
#include "tests/controls/listbox/list_fixture.h"

namespace {

using ListItems = ListFixture;
using Strings = std::vector<std::string>;

// Byte order puts capitals before small letters, so "Z" comes ahead of "a". An equal text goes in
// front of the one already there: the second "a" takes row 1 and the older item, recognised by its
// pointer, moves to row 2.
TEST_F(ListItems, SortedInsertionUsesByteOrderAndPlacesEqualTextsFirst) {
    Make(kListSorted);
    AddAll({"b", "a", "Z"});
    EXPECT_EQ(Texts(), (Strings{"Z", "a", "b"}));
    const ListItem* old = list_->items[1];
    EXPECT_EQ(Add("a"), 1);
    EXPECT_NE(list_->items[1], old);
    EXPECT_EQ(list_->items[2], old);

    // A longer run lands every text in order.
    Make(kListSorted);
    const char* words[] = {"pear", "Fig", "apple", "kiwi", "date", "Lime", "plum", "fig", "cherry", "banana", "m"};
    for (const char* w : words) Add(w);
    Strings sorted(std::begin(words), std::end(words));
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(Texts(), sorted);
}

// While redraw is off, even a sorted list appends. Switching it on sorts once and must carry the
// three indexes along with their items: d goes from 0 to 3, c stays at 2 and a goes from 3 to 0.
TEST_F(ListItems, RedrawOffAppendsAndSwitchingItOnSortsWithPositionsFollowingTheirItems) {
    Make(kListSorted);
    Send(LBM_SETREDRAW, 0);
    AddAll({"d", "b", "c", "a"});
    EXPECT_EQ(Texts(), (Strings{"d", "b", "c", "a"}));
    list_->caret = 0;      // d
    list_->selection = 2;  // c
    list_->anchor = 3;     // a
    Send(LBM_SETREDRAW, 1);
    EXPECT_EQ(Texts(), (Strings{"a", "b", "c", "d"}));
    EXPECT_EQ(list_->caret, 3);
    EXPECT_EQ(list_->selection, 2);
    EXPECT_EQ(list_->anchor, 0);
}

// An explicit index overrides sorting, which is why "zz" stays at row 1 between "a" and "c". Index
// 5 lies past the three rows, so "z" is appended as row 3.
TEST_F(ListItems, ExplicitIndexesInsertAsGivenOrAppend) {
    Make(kListSorted);
    AddAll({"a", "c", "e"});
    EXPECT_EQ(Send(LBM_INSERTITEM, 5, reinterpret_cast<LPARAM>("z")), 3);
    EXPECT_EQ(Send(LBM_INSERTITEM, 1, reinterpret_cast<LPARAM>("zz")), 1);
    EXPECT_EQ(Texts(), (Strings{"a", "zz", "c", "e", "z"}));
}

TEST_F(ListItems, PrefixAndExactSearches) {
    Make(0);
    AddAll({"ABC", "xab", "abc", "x"});
    // The search starts at the row after the given one, with -1 for the top, and does not wrap:
    // after row 2 nothing is found although rows 0 and 2 both match "ab". Case is ignored, and an
    // empty prefix matches no row.
    auto prefix = [&](int after, const char* t) { return Send(LBM_FINDPREFIX, after, reinterpret_cast<LPARAM>(t)); };
    auto exact = [&](int after, const char* t) { return Send(LBM_FINDEXACT, after, reinterpret_cast<LPARAM>(t)); };
    EXPECT_EQ(prefix(-1, ""), -1);
    EXPECT_EQ(prefix(-1, "ab"), 0);
    EXPECT_EQ(prefix(0, "ab"), 2);
    EXPECT_EQ(prefix(2, "ab"), -1);
    EXPECT_EQ(prefix(3, "a"), -1);
    EXPECT_EQ(exact(-1, "abc"), 2);  // the byte-equal row wins over a caseless one
    EXPECT_EQ(exact(-1, "Abc"), 0);  // no byte-equal row: the first caseless one
    EXPECT_EQ(exact(-1, "ab"), -1);
    EXPECT_EQ(exact(7, "x"), -1);
}

TEST_F(ListItems, TextQueriesCopyNoMoreThanTheBufferHolds) {
    Make(0);
    AddAll({"hello world", ""});
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    // Six bytes hold five characters and the terminator. The answer is still the full length, 11,
    // so a caller can tell that the text was cut.
    ListTextBuffer small{buffer, 6};
    EXPECT_EQ(Send(LBM_GETTEXT, 0, reinterpret_cast<LPARAM>(&small)), 11);
    EXPECT_STREQ(buffer, "hello");
    EXPECT_EQ(buffer[6], '#');
    // One byte is just enough for the terminator of an empty text.
    ListTextBuffer exact{buffer, 1};
    EXPECT_EQ(Send(LBM_GETTEXT, 1, reinterpret_cast<LPARAM>(&exact)), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(Send(LBM_GETTEXTLEN, 0), 11);
    EXPECT_EQ(Send(LBM_GETTEXTLEN, 2), -1);
    EXPECT_EQ(Send(LBM_GETTEXT, 5, reinterpret_cast<LPARAM>(&small)), -1);
    EXPECT_EQ(GetListItemText(list_, -1), nullptr);
}

TEST_F(ListItems, DeletionKeepsSelectionCaretAndAnchorOnTheirItemsInsideTheList) {
    // Indexes above the deleted row drop by one and those below it stay. A selection or anchor on
    // the deleted row becomes -1, but the caret stays on a row: deleting 3 of four rows takes it
    // from 3 to 2.
    struct Case {
        int32_t deleted, selection, caret, anchor;
        int32_t wantSelection, wantCaret, wantAnchor;
    } cases[] = {
        {1, 3, 3, 2, 2, 2, 1},    // later rows move down with their items
        {3, 3, 3, 3, -1, 2, -1},  // the selected last row goes: no selection, caret on the new last row
        {0, 2, 1, 0, 1, 0, -1},
        {2, 0, 0, 1, 0, 0, 1},  // earlier rows stay
    };
    for (const Case& c : cases) {
        Make(0);
        AddAll({"a", "b", "c", "d"});
        list_->selection = c.selection;
        list_->caret = c.caret;
        list_->anchor = c.anchor;
        EXPECT_EQ(Send(LBM_DELETEITEM, c.deleted), c.deleted);
        EXPECT_EQ(list_->selection, c.wantSelection) << c.deleted;
        EXPECT_EQ(list_->caret, c.wantCaret) << c.deleted;
        EXPECT_EQ(list_->anchor, c.wantAnchor) << c.deleted;
    }
    Make(0);
    Add("only");
    list_->selection = list_->caret = 0;
    Send(LBM_DELETEITEM, 0);
    EXPECT_EQ(list_->selection, -1);
    // An empty list keeps its caret at 0, not -1, so a caret index alone does not prove that a row
    // exists.
    EXPECT_EQ(list_->caret, 0);
    EXPECT_EQ(Send(LBM_DELETEITEM, 0), -2);

    // A caret request made before the deletion follows too: the next scroll,
    // which takes it up as the selection, stays inside the list.
    Make(0);
    AddAll({"a", "b", "c", "d"});
    Send(LBM_SELECTITEM, 3);
    Send(LBM_DELETEITEM, 3);
    ScrollListRows(host_->host(), list_, 1, 0, 0);
    EXPECT_EQ(list_->selection, -1);
}

TEST_F(ListItems, DeletingAtTheEndOfAScrolledListPullsTheTopBack) {
    Make(kListVScroll | kListBorder);
    // With fit + 3 rows the highest top is 3, where the scroll by 100 stops. Removing the last row
    // leaves fit + 2, so the top must fall to 2 or a blank row would show at the bottom.
    int32_t fit = ListRowsThatFit(list_);
    for (int i = 0; i < fit + 3; i++) Add("row");
    ScrollListRows(host_->host(), list_, 100, 0, 0);
    EXPECT_EQ(list_->topIndex, 3);
    Send(LBM_DELETEITEM, fit + 2);
    EXPECT_EQ(list_->topIndex, 2);
    EXPECT_EQ(Send(LBM_DELETEITEM, 99), -2);
}

TEST_F(ListItems, ResetEmptiesReportsTheWindowStartAndHidesTheBars) {
    Make(kListVScroll | kListHScroll);
    for (int i = 0; i < 40; i++) Add("a fairly long row text that needs the horizontal bar");
    EXPECT_EQ(Send(LBM_GETSCROLLBARSHOWN, 0), 1);
    EXPECT_EQ(Send(LBM_GETSCROLLBARSHOWN, 1), 1);
    host_->reports().clear();
    EXPECT_EQ(Send(LBM_RESET), 0);
    EXPECT_EQ(Send(LBM_GETCOUNT), 0);
    EXPECT_EQ(list_->selection, -1);
    // The reset sends this one command and no other.
    EXPECT_EQ(Commands(), (std::vector<std::pair<uint32_t, LPARAM>>{{kListNotifyWindowMove, 0}}));
    EXPECT_EQ(Send(LBM_GETSCROLLBARSHOWN, 0), 0);
    EXPECT_EQ(Send(LBM_GETSCROLLBARSHOWN, 1), 0);
    EXPECT_EQ(Add("again"), 0);
}

TEST_F(ListItems, AnItemTooLargeForOneBlockIsRefusedAndTheListKept) {
    Make(0);
    AddAll({"a", "b"});
    std::string huge(65300, 'x');
    EXPECT_EQ(Add(huge.c_str()), -2);
    EXPECT_EQ(Texts(), (Strings{"a", "b"}));
    // Index 2 shows that the refused item used up no row.
    EXPECT_EQ(Add("c"), 2);
}

// The list holds as many items as its pointer array has 4-byte slots in
// the largest pool block, though pointers take 8 bytes here.
TEST_F(ListItems, TheListHoldsSixteenThousandThreeHundredTwentyItemsAndRefusesTheNext) {
    Make(0);
    Send(LBM_SETREDRAW, 0);
    char text[12];
    // 16320 slots of 4 bytes make 65280 bytes. Redraw is off while the list is filled.
    for (int i = 0; i < 16320; i++) {
        std::snprintf(text, sizeof text, "%05d", i);
        ASSERT_EQ(Add(text), i);
    }
    EXPECT_EQ(Add("refused"), -2);
    EXPECT_EQ(Send(LBM_GETCOUNT), 16320);
    EXPECT_STREQ(list_->items[8160]->text, "08160");
    EXPECT_STREQ(list_->items[16319]->text, "16319");
    // Removing one row frees exactly one slot, so the next item is taken as the last row, 16319.
    EXPECT_EQ(Send(LBM_DELETEITEM, 0), 0);
    EXPECT_EQ(Add("again"), 16319);
}

TEST_F(ListItems, IconStylesStoreDataWordsAndSearchThem) {
    Make(kListIconCells | kListSorted);
    // In an icon list lParam is the stored word itself and not a pointer to text. The larger word
    // stays first despite kListSorted, and searches compare words.
    Send(LBM_ADDITEM, 0, 0x30002);
    Send(LBM_ADDITEM, 0, 0x10001);
    EXPECT_EQ(ListItemData(list_->items[0]), 0x30002u);  // icon lists are never sorted
    EXPECT_EQ(Send(LBM_FINDEXACT, static_cast<WPARAM>(-1), 0x10001), 1);
    EXPECT_EQ(Send(LBM_FINDPREFIX, static_cast<WPARAM>(-1), 0x7), -1);
}

TEST_F(ListItems, TheWindowAnswersTheExactSearchAndTheItemRecord) {
    HWND window = CreateAppWindow("VLLISTBOX", "", WS_POPUP | WS_VISIBLE | kListOwnerDrawn, 0, 0, 100, 100, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    SendMessageW(window, LBM_ADDITEM, 0, reinterpret_cast<LPARAM>("one"));
    SendMessageW(window, LBM_ADDITEM, 0, reinterpret_cast<LPARAM>("two"));
    // "TWO" finds "two" because the exact search falls back to a caseless match.
    EXPECT_EQ(SendMessageW(window, LBM_FINDEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("TWO")), 1);
    EXPECT_EQ(SendMessageW(window, LBM_FINDEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("three")), -1);
    // The record comes back as a pointer in the message result, and an index past the last row
    // gives 0. It is read while the window still exists.
    auto* item = reinterpret_cast<ListItem*>(SendMessageW(window, LBM_GETITEMRECORD, 0, 0));
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->text, "one");
    EXPECT_EQ(SendMessageW(window, LBM_GETITEMRECORD, 2, 0), 0);
    DestroyWindow(window);
}

}  // namespace
