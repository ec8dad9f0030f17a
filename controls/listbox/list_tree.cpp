/*
 * Keeps a tree inside the list's flat item array. Items are stored depth first, each parent
 * directly followed by its branch, and are also joined by parent, firstChild and next links;
 * TreeSubtreeEnd uses both to find where a branch stops. Collapsed branches stay in the array with
 * a hidden bit, so item indices and row numbers differ and have to be converted. Insertion,
 * removal, expansion and collapse renumber selection, pendingCaret, anchor and caret, which are
 * rows, so that they follow their items.
 */
#include "controls/listbox/list_tree.h"

#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "base/memory/pool.h"
#include "base/text/strings.h"
#include "wince/api/user.h"

namespace {
// The text lies in the same block as the item, from this offset on, so an item takes kItemHead
// plus the text and its terminator, and one PoolFree releases both.
constexpr uint32_t kItemHead = offsetof(ListItem, text);

bool IsHidden(const ListItem* item) { return (item->treeFlags & kTreeItemHidden) != 0; }
bool IsExpanded(const ListItem* item) { return (item->treeFlags & kTreeExpanded) != 0; }

int32_t IndexIn(ListItem* const* items, int32_t count, const ListItem* item) {
    if (!item) return -1;
    for (int32_t i = 0; i < count; i++)
        if (items[i] == item) return i;
    return -1;
}

// Top-level items have no parent to hold a firstChild link; the first of them is at index 0
// because the array is in depth-first order.
ListItem* FirstSibling(const ListBoxCore* list, const ListItem* parent) {
    if (parent) return parent->firstChild;
    return list->itemCount > 0 ? list->items[0] : nullptr;
}

ListItem* LastSibling(ListItem* first) {
    while (first && first->next) first = first->next;
    return first;
}

// Changes links and flags but not the array. A top-level item keeps the level it came with, while
// a child gets its parent's level plus one and starts hidden unless the parent is both visible and
// expanded.
void LinkTreeItem(ListItem* item, ListItem* parent, ListItem* previous, ListItem* following) {
    item->parent = parent;
    item->next = following;
    if (previous) previous->next = item;
    if (!parent) return;
    if (!previous) parent->firstChild = item;
    parent->childCount += 1;
    item->level = static_cast<uint8_t>(parent->level + 1);
    if (IsHidden(parent) || !IsExpanded(parent)) item->treeFlags |= kTreeItemHidden;
}

// Grouped insertion: nodes before leaves; in a sorted list each group in byte order.
void ChooseGroupedNeighbours(const ListBoxCore* list, const ListItem* item, bool sorted, ListItem** previous,
                             ListItem** following) {
    // For nodes B and D followed by leaves a and c, a new node C goes between B and D, and a new
    // leaf b skips both nodes and goes between a and c. In a sorted list equal texts keep their
    // order of insertion; in an unsorted one the item goes to the end of its group.
    const bool node = IsTreeNode(item);
    ListItem* passed = nullptr;
    ListItem* candidate = FirstSibling(list, item->parent);
    if (!node)
        while (candidate && IsTreeNode(candidate)) {
            passed = candidate;
            candidate = candidate->next;
        }
    while (candidate) {
        if (node && !IsTreeNode(candidate)) break;
        if (sorted && std::strcmp(candidate->text, item->text) > 0) break;
        passed = candidate;
        candidate = candidate->next;
    }
    *previous = passed;
    *following = candidate;
}

// Clears the hidden bit of the children and of the children of each
// expanded child; returns how many items became visible.
int32_t ShowTreeChildren(ListItem* item) {
    int32_t shown = 0;
    for (ListItem* child = item->firstChild; child; child = child->next) {
        if (IsHidden(child)) {
            child->treeFlags &= static_cast<uint16_t>(~kTreeItemHidden);
            shown++;
        }
        if (IsExpanded(child)) shown += ShowTreeChildren(child);
    }
    return shown;
}

void RepaintAfterExpansion(ControlHost* host, ListBoxCore* list, int32_t index, int32_t oldRows) {
    const int32_t row = ItemToRow(list, index);
    const int32_t newRows = ListRowCount(list);
    RECT r;
    // No rows came or went, as with a node that has no children, so only its own row is repainted.
    // The sides are widened to the full list because GetListRowRect shifts them by hOffset.
    if (newRows == oldRows) {
        if (GetListRowRect(list, row, &list->inner, &r)) {
            r.left = list->inner.left;
            r.right = list->inner.right;
            InvalidateListRect(host, list, &r, TRUE);
        }
        return;
    }
    // A distance of 0 still clamps topIndex: if 30 rows shrink to 15 with 10 fitting, a topIndex
    // of 20 becomes 5.
    ScrollListRows(host, list, 0, 0, 0);
    UpdateListScrollBars(host, list, 6);
    if (row < list->topIndex) {
        InvalidateListRect(host, list, &list->inner, TRUE);
    } else if (GetListRowRect(list, row, &list->inner, &r)) {
        // Rows above the node keep their place, so repainting starts at the node.
        RECT below{list->inner.left, r.top, list->inner.right, list->inner.bottom};
        InvalidateListRect(host, list, &below, TRUE);
    }
}

// Visits a parent before its children. The callback must not remove the item it is given, because
// firstChild and next are read from that item afterwards.
int WalkBranch(ControlHost* host, ListBoxCore* list, TreeWalkCallback callback, void* user, ListItem* item) {
    callback(host, &list->head, item, user);
    // Read after the call: the callback may have inserted children.
    for (ListItem* child = item->firstChild; child; child = child->next) WalkBranch(host, list, callback, user, child);
    return 0;
}

// Positions on removed rows are lost; those below move up with their items.
void FollowRemovedRows(int32_t* position, int32_t first, int32_t removed, int32_t lostValue) {
    // With first 4 and removed 3, position 2 stays, position 5 is lost and position 8 becomes 5.
    if (removed == 0 || *position < first) return;
    *position = *position >= first + removed ? *position - removed : lostValue;
}
}  // namespace

ListItem* GetTreeItemAtRow(const ListBoxCore* list, int32_t row) {
    if (list->itemCount == 0) return nullptr;
    int32_t index = RowToItem(list, row);
    return index >= 0 && index < list->itemCount ? list->items[index] : nullptr;
}

int32_t TreeItemIndex(const ListBoxCore* list, const ListItem* item) {
    return IndexIn(list->items, list->itemCount, item);
}

int32_t TreeItemRow(const ListBoxCore* list, const ListItem* item) {
    int32_t index = TreeItemIndex(list, item);
    return index < 0 ? index : ItemToRow(list, index);
}

// Climbs to the nearest item, starting with the given one, that has a next sibling; that sibling's
// index is the end of the branch. In the array A, A1, A2, B the branch of A2 ends at 3, found
// through its parent A. When no sibling follows at any level, the branch runs to count. This holds
// only while the array is in depth-first order.
int32_t TreeSubtreeEnd(ListItem* const* items, const ListItem* item, int32_t count) {
    for (const ListItem* at = item; at; at = at->parent)
        if (at->next) {
            int32_t index = IndexIn(items, count, at->next);
            return index < 0 ? count : index;
        }
    return count;
}

// Copies the template's fields and text into a new block, so the template can be temporary.
// Returns null when the array cannot grow, the text is too long for a pool block or the allocation
// fails; the tree links are unchanged in those cases.
ListItem* InsertTreeItem(ControlHost* host, ListBoxCore* list, MemoryPool* pool, const ListItem* templ,
                         uint32_t flags) {
    if (!templ || !GrowListItemArray(pool, list)) return nullptr;
    const char* text = HasListStyle(list, kListIcons) ? "" : templ->text;
    const uint32_t length = static_cast<uint32_t>(std::strlen(text));
    if (kItemHead + length + 1 > kMaxPoolBlock) return nullptr;
    auto* item = static_cast<ListItem*>(PoolAlloc(pool, kItemHead + length + 1));
    if (!item) return nullptr;
    item->level = templ->level;
    item->treeFlags = templ->treeFlags;
    std::memcpy(item->icons, templ->icons, sizeof item->icons);
    item->value = templ->value;
    std::memcpy(item->text, text, length + 1);
    item->parent = templ->parent;
    // In a template, link names the sibling to insert after. A stored item links to itself, so its
    // link can be copied into the next template to continue behind it.
    item->link = item;

    const bool sorted = HasListStyle(list, kListSorted);
    ListItem *previous, *following;
    if (sorted || (flags & kTreeInsertGrouped)) {
        ChooseGroupedNeighbours(list, item, sorted, &previous, &following);
    } else if (templ->link) {
        // The named sibling must have the same parent as the template, since its next link is
        // rewritten without a check.
        previous = templ->link;
        following = templ->link->next;
    } else {
        previous = LastSibling(FirstSibling(list, templ->parent));
        following = nullptr;
    }
    LinkTreeItem(item, templ->parent, previous, following);

    // Needs the links made just before: the end of the new item's branch is the index of whatever
    // follows it, which lies behind all descendants of the previous sibling. itemCount is still
    // the old count here.
    const int32_t index = TreeSubtreeEnd(list->items, item, list->itemCount);
    std::memmove(list->items + index + 1, list->items + index,
                 static_cast<size_t>(list->itemCount - index) * sizeof(ListItem*));
    list->items[index] = item;
    list->itemCount += 1;

    const int32_t rows = list->itemHeight > 0 ? InnerHeight(list) / list->itemHeight : 0;
    const int32_t rowCount = ListRowCount(list);
    const int32_t row = ItemToRow(list, index);
    // A hidden item adds no row, so nothing is renumbered for it. Otherwise rows at or below the
    // new one move down by one, except that a caret on row 0 stays there, and topIndex follows
    // only when the rows exceed the view.
    if (!IsHidden(item)) {
        if (list->selection >= row) list->selection++;
        if (list->pendingCaret >= row) list->pendingCaret++;
        if (list->anchor >= row) list->anchor++;
        if (list->caret > 0 && list->caret >= row) list->caret++;
        if (rowCount > rows && list->topIndex >= row) list->topIndex++;
    }
    if (list->redraw) UpdateListScrollBars(host, list, GrowListExtent(host, list, item) ? 6 : 4);
    if (row >= list->topIndex && row < list->topIndex + rows) InvalidateListRect(host, list, &list->inner, TRUE);
    return item;
}

int TreeItemHasNoChildren(const ListItem* item) { return item && !item->firstChild ? 1 : 0; }

// Bit 0 of flags asks for expansion, a clear bit for collapse. The result is 1 on every path, even
// for a null item, a leaf or a node already in the wanted state, so it does not tell whether
// anything changed.
int SetTreeItemExpanded(ControlHost* host, ListBoxCore* list, ListItem* item, uint32_t flags) {
    const bool expand = (flags & 1) != 0;
    if (!item || !IsTreeNode(item) || IsExpanded(item) == expand) return 1;
    const int32_t oldRows = ListRowCount(list);
    const int32_t index = TreeItemIndex(list, item);
    const int32_t row = TreeItemRow(list, item);
    if (expand) {
        // Set before the hook runs, so that children inserted by the hook under a visible item are
        // not hidden by LinkTreeItem.
        item->treeFlags |= kTreeExpanded;
        // The hook is called on the first expansion only, which lets children be supplied on
        // demand.
        if (!(item->treeFlags & kTreeChildrenRequested)) {
            if (list->expandHook) list->expandHook(host, &list->head, item);
            item->treeFlags |= kTreeChildrenRequested;
        }
        // A child of a hidden item stays hidden until its ancestors open too.
        const int32_t shown = IsHidden(item) ? 0 : ShowTreeChildren(item);
        // Children the hook inserted as visible were already accounted for by InsertTreeItem;
        // shown counts only those that were still hidden.
        for (int32_t* p : {&list->selection, &list->pendingCaret, &list->anchor, &list->caret})
            if (*p > row) *p += shown;
    } else {
        if (index < 0) return 1;
        const int32_t end = TreeSubtreeEnd(list->items, item, list->itemCount);
        // Taken before the hidden bits are set, while the branch still has its rows. The
        // calculation relies on ItemToRow giving a hidden item the row of the visible item above
        // it.
        const int32_t afterRow = ItemToRow(list, end - 1) + 1;
        item->treeFlags &= static_cast<uint16_t>(~kTreeExpanded);
        // Hides the whole branch but keeps the expanded bits inside it, so reopening the node
        // brings back the inner state.
        for (int32_t i = index + 1; i < end; i++) list->items[i]->treeFlags |= kTreeItemHidden;
        // For a node at row 2 with visible descendants in rows 3 to 6, afterRow is 7 and n is 4:
        // position 5 falls back to row 2 and position 9 becomes 5.
        const int32_t n = afterRow - row - 1;
        for (int32_t* p : {&list->selection, &list->pendingCaret, &list->caret, &list->anchor})
            if (*p > row) *p = *p < afterRow ? row : *p - n;
    }
    // The index is looked up again, as the hook may have inserted items in front of this one.
    if (index >= 0) RepaintAfterExpansion(host, list, TreeItemIndex(list, item), oldRows);
    return 1;
}

// Descends one level for each part of the path, starting among the children of start, or at the
// top level when start is null. Without a separator the whole path is one part. An empty path or
// part yields the first item of the level reached.
ListItem* FindTreeItemByPath(ControlHost* host, ListBoxCore* list, ListItem* start, const char* separator,
                             const char* path, uint32_t flags) {
    if (list->itemCount == 0 || !path) return nullptr;
    ListItem* candidates = start ? start->firstChild : list->items[0];
    const size_t separatorLength = separator ? std::strlen(separator) : 0;
    while (*path && candidates) {
        const char* found = separatorLength ? StrFindString(path, separator) : nullptr;
        const size_t length = found ? static_cast<size_t>(found - path) : std::strlen(path);
        if (length == 0) return candidates;
        // A separator at the very end is ignored, so "a/b/" finds the same item as "a/b".
        const bool lastComponent = !found || found[separatorLength] == '\0';
        ListItem* match = nullptr;
        for (ListItem* c = candidates; c && !match; c = c->next) {
            if ((flags & kTreePathNodesOnly) && !IsTreeNode(c)) continue;
            // The length test is needed because the comparison covers only length characters;
            // without it "doc" would match "documents".
            if (std::strlen(c->text) == length && StrCmpNoCaseN(c->text, path, length) == 0) match = c;
        }
        if (!match || lastComponent) return match;
        // Must come before firstChild is read, since expanding can run the hook that inserts the
        // children. The last item of the path returns earlier and keeps its state.
        if (flags & kTreePathSetAlong) SetTreeItemExpanded(host, list, match, flags & kTreePathExpand);
        candidates = match->firstChild;
        path = found + separatorLength;
    }
    return *path ? nullptr : candidates;
}

// Measures the path first, then fills the buffer from the back, because the links lead from the
// item up to its root. Returns 1 on success; a null item or a path that is too long leaves an
// empty string and gives 0.
int GetTreeItemPath(const ListItem* item, const char* separator, char* buffer, uint32_t size) {
    if (size == 0 || !buffer) return 0;
    buffer[0] = '\0';
    if (!item) return 0;
    const size_t separatorLength = separator ? std::strlen(separator) : 0;
    size_t total = 0;
    for (const ListItem* at = item; at; at = at->parent)
        total += std::strlen(at->text) + (at->parent ? separatorLength : 0);
    // A path that does not fit is not cut: a cut path would name another file.
    if (total > size - 1) return 0;
    // For "main" under "src" with the separator "/", total is 8 and size must be at least 9:
    // "main" goes to offset 4, "/" to 3 and "src" to 0.
    size_t end = total;
    buffer[end] = '\0';
    for (const ListItem* at = item; at; at = at->parent) {
        const size_t length = std::strlen(at->text);
        end -= length;
        std::memcpy(buffer + end, at->text, length);
        if (!at->parent) break;
        end -= separatorLength;
        std::memcpy(buffer + end, separator, separatorLength);
    }
    return 1;
}

// Returns -1 when the item is not in the list. Collapsed ancestors are not opened.
int SelectTreeItem(ControlHost* host, ListBoxCore* list, ListItem* item) {
    const int32_t row = TreeItemRow(list, item);
    if (row < 0) return row;
    return SetListCaret(host, list, row, 1);
}

// Follows the links rather than the rows, so items in collapsed branches are visited too. With a
// start item only its branch is walked, without its siblings.
int WalkTreeItems(ControlHost* host, ListBoxCore* list, TreeWalkCallback callback, void* user, ListItem* start) {
    if (!callback) return 0;
    if (start) return WalkBranch(host, list, callback, user, start);
    for (ListItem* item = GetTreeItemAtRow(list, 0); item; item = item->next)
        WalkBranch(host, list, callback, user, item);
    return 0;
}

// Has the form WalkTreeItems expects; the user pointer serves as a yes or no, where non-null
// expands. As the walk reads children after this call, those inserted during expansion are visited
// as well.
int ExpandTreeItemCallback(ControlHost* host, ControlCore* core, ListItem* item, void* expand) {
    if (IsTreeNode(item)) SetTreeItemExpanded(host, AsList(core), item, expand ? 1 : 0);
    return 0;
}

// The first use opens the node, the next one steps down from it. A leaf does nothing, because
// SetTreeItemExpanded returns at once for items that are not nodes.
int ExpandTreeCaretItem(ControlHost* host, ListBoxCore* list, int extend, int32_t rows) {
    ListItem* item = GetTreeItemAtRow(list, list->caret);
    if (!item) return 0;
    if (!IsExpanded(item))
        SetTreeItemExpanded(host, list, item, 1);
    else if (item->firstChild || item->next)
        MoveListCaretDown(host, list, extend, rows);
    return 0;
}

// An open node is closed; otherwise the step leads to the parent. MoveListCaretUp takes a
// distance, so an item at row 7 with its parent at row 4 passes 3.
int CollapseTreeCaretItem(ControlHost* host, ListBoxCore* list, int extend) {
    ListItem* item = GetTreeItemAtRow(list, list->caret);
    if (!item) return 0;
    if (IsExpanded(item))
        SetTreeItemExpanded(host, list, item, 0);
    else if (item->parent)
        MoveListCaretUp(host, list, extend, TreeItemRow(list, item) - TreeItemRow(list, item->parent));
    return 0;
}

// Removes the item at index with all its descendants and frees them, so pointers to them are dead
// afterwards. index must be valid. Repainting, scroll bars and topIndex are left to the caller.
void RemoveTreeBranch(ListBoxCore* list, int32_t index) {
    ListItem* item = list->items[index];
    const int32_t end = TreeSubtreeEnd(list->items, item, list->itemCount);
    if (item->parent) {
        item->parent->childCount -= 1;
        if (item->parent->firstChild == item) item->parent->firstChild = item->next;
    }
    // When the item was a first child, firstChild already points past it and this loop finds
    // nothing to change.
    for (ListItem* sibling = FirstSibling(list, item->parent); sibling; sibling = sibling->next)
        if (sibling->next == item) {
            sibling->next = item->next;
            break;
        }
    // Worked out before anything is freed, since it needs the items. A hidden item has no row of
    // its own, so the first affected row is the one after the visible item above it.
    const int32_t firstRow = ItemToRow(list, index) + (IsHidden(item) ? 1 : 0);
    int32_t removedRows = 0;
    for (int32_t i = index; i < end; i++) {
        if (!IsHidden(list->items[i])) removedRows++;
        PoolFree(list->items[i]);
    }
    std::memmove(list->items + index, list->items + end,
                 static_cast<size_t>(list->itemCount - end) * sizeof(ListItem*));
    list->itemCount -= end - index;
    FollowRemovedRows(&list->selection, firstRow, removedRows, -1);
    FollowRemovedRows(&list->pendingCaret, firstRow, removedRows, -1);
    FollowRemovedRows(&list->anchor, firstRow, removedRows, -1);
    // Unlike the other positions, a caret on a removed row is not dropped to -1 but stays at the
    // row where the branch began.
    FollowRemovedRows(&list->caret, firstRow, removedRows, firstRow);
}

// Copies as many handles as stateIcons holds, so icons must supply that many. Only the handles are
// copied; the icons themselves must outlive their use by the list.
void SetTreeStateIcons(ListBoxCore* list, const HICON* icons) {
    std::memcpy(list->stateIcons, icons, sizeof list->stateIcons);
}

void GetTreeStateIcons(const ListBoxCore* list, HICON* icons) {
    std::memcpy(icons, list->stateIcons, sizeof list->stateIcons);
}
