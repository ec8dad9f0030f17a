/*
 * Exercises the listbox in tree mode: where insertions land, what expanding, collapsing and
 * deleting do to rows and selection, and how paths, keys and the button find items. Tests build a
 * small tree with Insert and keep the returned pointers as parents and message arguments. The list
 * holds its items in one flat array, where hidden descendants keep their place, so an item's index
 * and its visible row can differ. Shown leaves the hidden ones out and is what most layouts are
 * compared with.
 */
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "controls/core/control_messages.h"
#include "platform/windows/window_utils.h"
#include "tests/controls/listbox/list_fixture.h"

namespace {

// Items given this flag can expand even while they have no children; items inserted with flags 0
// are leaves.
constexpr uint16_t kNode = kTreeExpandable;
using Strings = std::vector<std::string>;

class ListTree : public ListFixture {
protected:
    // An override replaces the fixture's own set-up, so that one has to be called here, before the
    // list is made.
    void SetUp() override {
        ListFixture::SetUp();
        Make(kListTree | kListVScroll, RECT{10, 10, 200, 200});
    }
    // The pointer returned stays usable until the item or one of its ancestors is deleted. A link
    // names the sibling to insert after.
    ListItem* Insert(ListItem* parent, const char* text, uint16_t flags = 0, uint32_t insertFlags = 0,
                     ListItem* link = nullptr) {
        return InsertTree(*host_, list_, parent, text, flags, insertFlags, link);
    }
    // The texts of the rows shown, indented by level.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (int32_t i = 0; i < list_->itemCount; i++) {
            const ListItem* item = list_->items[i];
            // One space per level, so a grandchild of a top-level item appears as "  a2x".
            if (!(item->treeFlags & kTreeItemHidden)) out.push_back(std::string(item->level, ' ') + item->text);
        }
        return out;
    }
    int Expand(ListItem* item, bool expand = true) { return Send(LBM_EXPANDITEM, expand ? 1 : 0, Param(item)); }
    static LPARAM Param(const void* p) { return reinterpret_cast<LPARAM>(p); }
};

TEST_F(ListTree, SortedInsertionPutsNodesBeforeLeavesEachInByteOrder) {
    Send(LBM_STYLE, 0, kListTree | kListSorted);
    ListItem* parent = Insert(nullptr, "root", kNode | kTreeExpanded);
    // The first entry fixes the pair type, and the bare braces after it convert to that type. Byte
    // order puts 'A' (0x41) before 'a' (0x61), but both leaves come after the nodes b and c.
    for (auto [text, flags] : {std::pair{"b", kNode}, {"a", 0}, {"c", kNode}, {"A", 0}}) Insert(parent, text, flags);
    EXPECT_EQ(Shown(), (Strings{"root", " b", " c", " A", " a"}));
    EXPECT_EQ(parent->childCount, 4);
}

TEST_F(ListTree, GroupedInsertionKeepsArrivalOrderWithinEachGroup) {
    for (auto [text, flags] : {std::pair{"leaf1", 0}, {"node1", kNode}, {"leaf2", 0}, {"node2", kNode}})
        Insert(nullptr, text, flags, kTreeInsertGrouped);
    EXPECT_EQ(Shown(), (Strings{"node1", "node2", "leaf1", "leaf2"}));
}

TEST_F(ListTree, ATopLevelItemGoesAfterTheWholeSubtreeOfTheLastOneAndLinksPlaceAfterASibling) {
    ListItem* a = Insert(nullptr, "a", kNode | kTreeExpanded);
    Insert(a, "a1");
    ListItem* a2 = Insert(a, "a2", kNode | kTreeExpanded);
    Insert(a2, "a2x");
    // Item a is expanded and has descendants, so b belongs after a2x, the end of that subtree, and
    // not right after a.
    Insert(nullptr, "b");
    // Arrives after b but has to land before it, behind the subtree of a2.
    Insert(a, "a3");
    // Linked to a2, it goes below a2x, since a sibling's whole subtree stays together.
    Insert(a, "between", 0, 0, a2);
    EXPECT_EQ(Shown(), (Strings{"a", " a1", " a2", "  a2x", " between", " a3", "b"}));
    // Direct children alone are counted: a1, a2, between and a3, but not a2x.
    EXPECT_EQ(a->childCount, 4);
    // The next pointers join siblings and skip children: from a2 to between to a3.
    EXPECT_EQ(a2->next->next->text, std::string("a3"));
}

TEST_F(ListTree, ExpandingShowsExpandedGrandchildrenAndMovesTheRowsBelow) {
    ListItem* top = Insert(nullptr, "top", kNode);
    // Expanded under a collapsed parent, so it stays hidden for now and shows its own child as
    // soon as top opens.
    ListItem* mid = Insert(top, "mid", kNode | kTreeExpanded);
    Insert(mid, "low");
    Insert(top, "leaf");
    Insert(nullptr, "after");
    EXPECT_EQ(Shown(), (Strings{"top", "after"}));
    // Row 1 is "after". Three rows open above it, which must carry the selection to row 4.
    Send(LBM_SELECTITEM, 1);
    EXPECT_EQ(Expand(top), 1);
    EXPECT_EQ(Shown(), (Strings{"top", " mid", "  low", " leaf", "after"}));
    EXPECT_EQ(list_->selection, 4);
    // Expanding again, or a leaf, changes nothing.
    EXPECT_EQ(Expand(top), 1);
    EXPECT_EQ(Expand(list_->items[3]), 1);
    EXPECT_EQ(list_->selection, 4);
    EXPECT_EQ(ListRowCount(list_), 5);
}

TEST_F(ListTree, CollapsingMovesASelectionInsideToTheItemAndOneBelowUp) {
    ListItem* top = Insert(nullptr, "top", kNode | kTreeExpanded);
    ListItem* mid = Insert(top, "mid", kNode | kTreeExpanded);
    Insert(mid, "low");
    Insert(nullptr, "after");
    struct Case {
        int32_t selection, after;
    } cases[] = {{2, 0}, {1, 0}, {3, 1}, {0, 0}};
    // The rows are top, mid, low and after. A selection on low or mid has nowhere to stay and goes
    // to top, while after moves from row 3 to row 1.
    for (const Case& c : cases) {
        // Reopens what the previous case collapsed. Since mid keeps its own expanded state, the
        // row numbers are the same in each case.
        Expand(top);
        Send(LBM_SELECTITEM, static_cast<WPARAM>(c.selection));
        Expand(top, false);
        EXPECT_EQ(list_->selection, c.after) << c.selection;
    }
    // A hidden item maps to the row of the nearest visible item before it.
    EXPECT_EQ(ItemToRow(list_, 2), 0);
    // Items 1 and 2 are hidden, so the second visible row is item 3.
    EXPECT_EQ(RowToItem(list_, 1), 3);
    EXPECT_EQ(ItemToRow(list_, 3), 1);
}

TEST_F(ListTree, TheExpandHookFillsAnItemOnItsFirstExpansionOnly) {
    // The hook is a plain function pointer and its lambda cannot capture, so the counter is
    // static; it is set to 0 by hand in case the test runs more than once.
    static int calls;
    calls = 0;
    // The unary plus turns the lambda into a function pointer, which can then be cast to fit
    // lParam.
    Send(LBM_SETEXPANDHOOK, 0, Param(reinterpret_cast<void*>(+[](ControlHost* host, ControlCore* core, ListItem* item) {
             calls++;
             InsertTree(*static_cast<TestControlHost*>(host->owner), AsList(core), item, "child", 0);
             return 0;
         })));
    ListItem* folder = Insert(nullptr, "folder", kNode);
    Insert(nullptr, "next");
    Send(LBM_SELECTITEM, 1);
    Expand(folder);
    EXPECT_EQ(Shown(), (Strings{"folder", " child", "next"}));
    // The child was inserted while the expansion was running, and the selection on "next" still
    // has to follow from row 1 to row 2.
    EXPECT_EQ(list_->selection, 2);
    Expand(folder, false);
    Expand(folder);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Send(LBM_HASNOCHILDREN, 0, Param(folder)), 0);
}

TEST_F(ListTree, PathsAreFoundIgnoringCaseExpandingAlongTheWay) {
    ListItem* letters = Insert(nullptr, "Letters", kNode);
    ListItem* privat = Insert(letters, "Private", kNode);
    Insert(letters, "Work");
    struct Case {
        const char* path;
        uint32_t flags;
        ListItem* found;
    } cases[] = {
        {"Letters\\Private", 3, privat},
        {"letters\\private", 0, privat},
        {"Letters\\\\Private", 0, privat},
        {"Letters\\", 0, letters},
        {"Letters\\Nothing", 0, nullptr},
        {"Letters\\Work", 4, nullptr},
        {"", 0, letters},
    };
    for (const Case& c : cases) {
        // The last field is the separator. The cases show that doubled and trailing separators are
        // skipped, and that an empty path gives the top-level item.
        TreePathQuery query{nullptr, c.path, "\\"};
        EXPECT_EQ(FindTreePath(host_->host(), list_, c.flags, Param(&query)), c.found) << c.path;
    }
    // Letters was inserted collapsed, so the lookups are what opened it; Private is therefore
    // visible as row 1 below.
    EXPECT_TRUE(letters->treeFlags & kTreeExpanded);
    EXPECT_EQ(Send(LBM_SELECTTREEITEM, 0, Param(privat)), 0);
    EXPECT_EQ(list_->selection, 1);
    // An item that was never inserted must be answered with a negative value and not be taken for
    // a row.
    ListItem stranger{};
    EXPECT_LT(Send(LBM_SELECTTREEITEM, 0, Param(&stranger)), 0);
}

TEST_F(ListTree, AnItemsPathJoinsItsAncestorsAndIsRefusedRatherThanCutWhenTooLong) {
    ListItem* letters = Insert(nullptr, "Letters", kNode);
    ListItem* privat = Insert(letters, "Private", kNode);
    char buffer[261];
    EXPECT_EQ(GetTreeItemPath(privat, "\\", buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "Letters\\Private");
    EXPECT_EQ(GetTreeItemPath(letters, "\\", buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "Letters");
    // Exactly fitting, and one byte short.
    EXPECT_EQ(GetTreeItemPath(privat, "\\", buffer, 16), 1);
    EXPECT_EQ(GetTreeItemPath(privat, "\\", buffer, 15), 0);
    EXPECT_STREQ(buffer, "");
    // Deep paths of long names never run past the 261 bytes of a path buffer.
    std::string name(120, 'x');
    ListItem* deep = privat;
    // Three levels of 121 bytes each on top of 15 make 378 characters, well past the 261 bytes
    // allowed.
    for (int i = 0; i < 3; i++) deep = Insert(deep, name.c_str(), kNode);
    char guarded[261 + 8];
    // The marker bytes behind the permitted size reveal any write past it.
    std::memset(guarded, '#', sizeof guarded);
    EXPECT_EQ(GetTreeItemPath(deep, "\\", guarded, 261), 0);
    for (size_t i = 261; i < sizeof guarded; i++) EXPECT_EQ(guarded[i], '#');
}

TEST_F(ListTree, TheStarKeyExpandsTheWholeTreeAndPlusAndMinusTheSelectedItem) {
    ListItem* a = Insert(nullptr, "a", kNode);
    ListItem* b = Insert(a, "b", kNode);
    Insert(b, "c");
    Insert(nullptr, "d", kNode);
    Send(WM_CHAR, '*');
    EXPECT_EQ(Shown(), (Strings{"a", " b", "  c", "d"}));
    // Drawing has to be on again once the whole tree has been expanded.
    EXPECT_EQ(list_->redraw, 1);
    Send(LBM_SELECTITEM, 0);
    Send(WM_CHAR, '-');
    EXPECT_EQ(Shown(), (Strings{"a", "d"}));
    Send(WM_CHAR, '+');
    // Item b kept its expanded state while hidden, so c returns with it: a, b, c and d.
    EXPECT_EQ(ListRowCount(list_), 4);
}

TEST_F(ListTree, ArrowKeysExpandCollapseAndClimbToTheParent) {
    ListItem* a = Insert(nullptr, "a", kNode);
    Insert(a, "a1");
    Insert(a, "a2");
    Send(LBM_SELECTITEM, 0);
    // Packs the key into the high word of lParam, where the list looks for it.
    auto key = [&](uint32_t vk) { Send(CTL_KEYDOWN, 0, static_cast<LPARAM>(vk << 16)); };
    key(VK_RIGHT);
    EXPECT_EQ(ListRowCount(list_), 3);
    // On an item already open, Right steps to the first child. Later Left climbs from a2 to a, and
    // a second Left closes a.
    key(VK_RIGHT);
    EXPECT_EQ(list_->selection, 1);
    key(VK_DOWN);
    key(VK_LEFT);
    EXPECT_EQ(list_->selection, 0);
    key(VK_LEFT);
    EXPECT_EQ(ListRowCount(list_), 1);
}

TEST_F(ListTree, APressOnTheButtonTogglesTheItemWithoutSelectingIt) {
    ListItem* a = Insert(nullptr, "a", kNode);
    Insert(a, "a1");
    RECT r{list_->inner.left, 0, 0, 0};
    // Measuring moves the left edge of the rectangle past the button, so a point 4 pixels before
    // that edge hits it.
    MeasureTreeRow(nullptr, list_, a, &r, 0);
    const LPARAM onButton = PenParam(r.left - 4, list_->inner.top + 4);
    for (int32_t rows : {2, 1}) {
        Send(WM_LBUTTONDOWN, 0, onButton);
        Send(WM_LBUTTONUP, 0, onButton);
        EXPECT_EQ(ListRowCount(list_), rows);
        EXPECT_EQ(list_->selection, -1);
    }
}

// Deleting an item takes its branch and unlinks it, so that later walks and
// insertions never reach a freed item (AddressSanitizer watches).
TEST_F(ListTree, DeletingAnItemTakesItsBranchAndLeavesNoLinkToIt) {
    ListItem* a = Insert(nullptr, "a", kNode | kTreeExpanded);
    Insert(a, "a1");
    ListItem* a2 = Insert(a, "a2", kNode | kTreeExpanded);
    Insert(a2, "a2x");
    Insert(a, "a3");
    Insert(nullptr, "b");
    // The flat order is a, a1, a2, a2x, a3, b. Deleting item 2 removes two entries, which takes
    // the selection on b from 5 to 3.
    Send(LBM_SELECTITEM, 5);
    EXPECT_EQ(Send(LBM_DELETEITEM, 2), 2);
    EXPECT_EQ(Shown(), (Strings{"a", " a1", " a3", "b"}));
    EXPECT_EQ(a->childCount, 2);
    EXPECT_EQ(list_->selection, 3);
    // From here on a is gone along with a1 and a3, and its pointer must not be used.
    EXPECT_EQ(Send(LBM_DELETEITEM, 0), 0);
    EXPECT_EQ(Shown(), Strings{"b"});
    // Finding the place for c follows the links of the remaining top-level items, which would fail
    // if b still pointed to a.
    Insert(nullptr, "c");
    int visited = 0;
    // The callback gets the counter through the user pointer, and returning 0 lets the walk go on.
    // It should meet b and c.
    TreeWalkRequest walk{nullptr,
                         [](ControlHost*, ControlCore*, ListItem*, void* user) {
                             ++*static_cast<int*>(user);
                             return 0;
                         },
                         &visited};
    Send(LBM_WALKTREE, 0, Param(&walk));
    EXPECT_EQ(visited, 2);
}

TEST_F(ListTree, TheWindowAnswersTreeItemsAsPointers) {
    HWND window = CreateAppWindow("VLLISTBOX", "", WS_POPUP | WS_VISIBLE | kListTree, 0, 0, 120, 120, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    TreeTemplate folder(nullptr, "Folder", kNode);
    // LRESULT is as wide as a pointer, so the item's address survives the trip through
    // SendMessageW.
    auto* item = reinterpret_cast<ListItem*>(SendMessageW(window, LBM_INSERTTREEITEM, 0, Param(folder.item())));
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->text, "Folder");
    TreePathQuery query{nullptr, "folder", "\\"};
    EXPECT_EQ(reinterpret_cast<ListItem*>(SendMessageW(window, LBM_FINDTREEPATH, 0, Param(&query))), item);
    SendMessageW(window, LBM_SELECTTREEITEM, 0, Param(item));
    EXPECT_EQ(reinterpret_cast<ListItem*>(SendMessageW(window, LBM_GETSELECTEDTREEITEM, 0, 0)), item);
    HICON icons[8] = {};
    EXPECT_EQ(SendMessageW(window, LBM_GETSTATEICONS, 0, Param(icons)), 1);
    EXPECT_NE(icons[4], nullptr);
    DestroyWindow(window);
}

}  // namespace
