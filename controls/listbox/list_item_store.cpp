/*
 * Stores a list's items as pool blocks behind one pointer array, and inserts, deletes, sorts and
 * searches them. Callers mostly speak in rows, which equal item indexes except in a tree, where
 * hidden items have no row; ItemToRow and RowToItem translate. Inserting and deleting also keep
 * the scroll bars, the repainting and the window of a long list in step. With redraw off, a sorted
 * list only appends, and SetListRedraw sorts it when redraw comes back on.
 */
#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "base/memory/pool.h"
#include "base/text/strings.h"
#include "controls/listbox/list_box_core.h"
#include "controls/listbox/list_tree.h"
#include "wince/api/user.h"

namespace {
// An item is allocated as this head plus its payload: the text with its terminator, or four bytes
// of data in an icon list.
constexpr uint32_t kItemHead = offsetof(ListItem, text);
constexpr uint32_t kPoolBlockLimit = 65281;

bool IsTree(const ListBoxCore* list) { return HasListStyle(list, kListTree); }
bool IsHidden(const ListItem* item) { return (item->treeFlags & kTreeItemHidden) != 0; }

// Byte-wise order, so upper case sorts before lower case.
int CompareText(const char* a, const char* b) { return std::strcmp(a, b); }

// Searches with a step that shrinks to 1 and then walks until the comparison changes sign. In a,
// c, e, g the text d meets e, steps back to c, and returns 2. An equal text returns its own
// position, so the new item goes before it. The list must not be empty, since the first probe
// reads an item.
int32_t FindSortedPosition(const ListBoxCore* list, const char* text) {
    int32_t n = list->itemCount;
    int32_t pos = n / 2, step = (n + 3) / 4, firstSign = 0;
    for (;;) {
        int c = CompareText(list->items[pos]->text, text);
        if (c == 0) return pos;
        pos += c > 0 ? -step : step;
        if (step == 1) {
            // The direction of the first single step is kept; the opposite sign later means the
            // gap has just been crossed.
            if (firstSign == 0) firstSign = c;
            if (firstSign > 0 && c < 0) return pos;
            if (firstSign < 0 && c > 0) return pos + 1;
            if (pos < 0) return 0;
            if (pos >= n) return n;
        }
        step = (step + 1) / 2;
        // Longer steps may overshoot, so the next probe is pulled back into the array.
        if (pos < 0) pos = 0;
        if (pos > n - 1) pos = n - 1;
    }
}

// Positions that follow their items when a sort swaps two of them.
void SwapItems(ListBoxCore* list, int32_t i, int32_t j) {
    ListItem* t = list->items[i];
    list->items[i] = list->items[j];
    list->items[j] = t;
    for (int32_t* p : {&list->caret, &list->selection, &list->pendingCaret, &list->anchor}) {
        // The else matters: a position just moved from i to j must not be moved straight back.
        if (*p == i)
            *p = j;
        else if (*p == j)
            *p = i;
    }
}

void QuickSort(ListBoxCore* list, int32_t first, int32_t last) {
    // The pivot is held by its item, which the swaps may move.
    const char* pivot = list->items[(first + last) / 2]->text;
    int32_t i = first, j = last;
    while (i <= j) {
        while (CompareText(list->items[i]->text, pivot) < 0 && i < last) i++;
        while (CompareText(pivot, list->items[j]->text) < 0 && first < j) j--;
        if (i <= j) {
            if (i != j) SwapItems(list, i, j);
            i++;
            j--;
        }
    }
    // By now no item from first to j sorts after the pivot and none from i to last sorts before
    // it, so the two parts can be sorted on their own. Equal texts may change places.
    if (first < j) QuickSort(list, first, j);
    if (i < last) QuickSort(list, i, last);
}

int32_t VisibleSlots(const ListBoxCore* list) {
    int32_t slots = ListRowsThatFit(list);
    if (HasListStyle(list, kListMultiColumn) && list->columnWidth > 0) slots *= InnerWidth(list) / list->columnWidth;
    return slots;
}

// Positions past a removed item move down with their items; one on it is lost.
void FollowDeletion(int32_t* position, int32_t index, int32_t lostValue) {
    if (*position > index)
        *position -= 1;
    else if (*position == index)
        *position = lostValue;
}
static_assert(kListMaxItems == kMaxPoolPointers, "the item array is one pointer array of the pool");

}  // namespace

// The array keeps spare slots, so that filling a long list does not move it
// once per item; when the pool cannot give the spare room, one slot will do.
int GrowListItemArray(MemoryPool* pool, ListBoxCore* list) {
    const uint32_t need = static_cast<uint32_t>(list->itemCount) + 1;
    if (list->items && PoolBlockSize(list->items) >= need * sizeof(ListItem*)) return 1;
    // With 100 items the need is 101 and the first request is for 151 slots.
    uint32_t roomy = need + need / 2;
    if (roomy > kListMaxItems) roomy = kListMaxItems;
    for (uint32_t slots : {roomy, need}) {
        void* grown = list->items ? PoolReallocPointers(list->items, slots) : PoolAllocPointers(pool, slots);
        if (grown) {
            // Stored only on success, so a failed growth leaves the list with its old array.
            list->items = static_cast<ListItem**>(grown);
            return 1;
        }
    }
    return 0;
}

// Counts the visible items up to this one. If items 2 and 3 of five are hidden, item 4 is row 2,
// and hidden item 3 gives row 1, the last visible row above it.
int32_t ItemToRow(const ListBoxCore* list, int32_t item) {
    if (item < 0 || list->itemCount == 0 || !IsTree(list)) return item;
    int32_t row = -1;
    for (int32_t i = 0; i <= item && i < list->itemCount; i++)
        if (!IsHidden(list->items[i])) row++;
    return row;
}

int32_t RowToItem(const ListBoxCore* list, int32_t row) {
    if (row < 0 || list->itemCount == 0 || !IsTree(list)) return row;
    int32_t seen = -1;
    for (int32_t i = 0; i < list->itemCount; i++)
        if (!IsHidden(list->items[i]) && ++seen == row) return i;
    // A row past the end gives itemCount, which is not a valid index; ListItemAtRow checks for it.
    return list->itemCount;
}

int32_t ListRowCount(const ListBoxCore* list) { return ItemToRow(list, list->itemCount - 1) + 1; }

ListItem* ListItemAtRow(const ListBoxCore* list, int32_t row) {
    if (row < 0 || row >= ListRowCount(list)) return nullptr;
    int32_t item = RowToItem(list, row);
    return item >= 0 && item < list->itemCount ? list->items[item] : nullptr;
}

// While this holds, inserting and deleting leave out the scroll bar update, and an insert leaves
// out its repaint. The count must be the one from before the change.
bool ListWindowMoving(const ListBoxCore* list, int32_t countBefore) {
    return list->windowMoving && !(countBefore < list->totalCount && list->windowShift == 0);
}

int NotifyListCommand(ControlHost* host, ListBoxCore* list, uint32_t code, LPARAM lParam) {
    return NotifyCommand(host, &list->head, code, lParam);
}

// Returns the position of the new item, or -2 when the list is full, the item is too large or
// memory runs out. In an icon list the pointer argument is itself the 32-bit data and is not read
// through.
int InsertListItem(ControlHost* host, ListBoxCore* list, const char* textOrData, int32_t index) {
    bool icons = HasListStyle(list, kListIcons);
    if (list->itemCount >= kListMaxItems) return -2;
    if (!icons && !textOrData) textOrData = "";
    uint32_t payload = icons ? sizeof(uint32_t) : static_cast<uint32_t>(std::strlen(textOrData)) + 1;
    if (kItemHead + payload >= kPoolBlockLimit) return -2;
    // The array grows before the item is allocated, so a failure at either step leaves no item to
    // free.
    if (!GrowListItemArray(host->pool, list)) return -2;
    auto* item = static_cast<ListItem*>(PoolAlloc(host->pool, kItemHead + payload));
    if (!item) return -2;
    if (icons) {
        uint32_t data = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(textOrData));
        std::memcpy(item->text, &data, sizeof data);
    } else {
        std::memcpy(item->text, textOrData, payload);
    }

    int32_t n = list->itemCount;
    int32_t pos;
    // A sorted text list ignores this branch unless an index is given. It appends while redraw is
    // off and searches for the place otherwise; here an index out of range means the end.
    if (IsTree(list) || index >= 0 || !HasListStyle(list, kListSorted) || icons)
        pos = index < 0 || index > n ? n : index;
    else if (!list->redraw || n == 0)
        pos = n;
    else
        pos = FindSortedPosition(list, item->text);
    std::memmove(list->items + pos + 1, list->items + pos, static_cast<size_t>(n - pos) * sizeof(ListItem*));
    list->items[pos] = item;
    list->itemCount = n + 1;

    bool moving = ListWindowMoving(list, n);
    if (list->redraw) {
        uint32_t flags = 4;
        if (GrowListExtent(host, list, item) || IsListBarShown(list->hScroll)) flags |= 2;
        if (!moving) UpdateListScrollBars(host, list, flags);
    }
    if (pos >= list->topIndex && pos < list->topIndex + VisibleSlots(list) && !moving)
        InvalidateListRect(host, list, &list->inner, TRUE);
    return pos;
}

// Removes one item, or a whole branch in a tree, and returns the index or -2. The top row moves
// back if the end would leave empty space: with 10 visible rows and a top of 10, going from 20
// rows to 19 makes the top 9.
int DeleteListItem(ControlHost* host, ListBoxCore* list, int32_t index) {
    int32_t visible = ListRowsThatFit(list);
    if (!list->items || index < 0 || index >= list->itemCount) return -2;
    int32_t before = list->itemCount;
    if (IsTree(list)) {
        RemoveTreeBranch(list, index);
    } else {
        PoolFree(list->items[index]);
        std::memmove(list->items + index, list->items + index + 1,
                     static_cast<size_t>(before - index - 1) * sizeof(ListItem*));
        list->itemCount = before - 1;
        FollowDeletion(&list->selection, index, -1);
        FollowDeletion(&list->pendingCaret, index, -1);
        FollowDeletion(&list->anchor, index, -1);
        // The caret stays at the index and so lands on the next item, while the other positions
        // are lost with theirs. Deleting item 3 turns a selection of 5 into 4 and leaves a caret
        // of 3.
        FollowDeletion(&list->caret, index, index);
    }
    // Keep the positions inside the list.
    const int32_t rows = ListRowCount(list);
    for (int32_t* p : {&list->selection, &list->pendingCaret, &list->anchor, &list->caret})
        if (*p >= rows) *p = rows - 1;
    // An emptied list would leave the caret at -1, but it rests at 0.
    if (list->caret < 0) list->caret = 0;

    bool moving = ListWindowMoving(list, before);
    if (!moving) UpdateListScrollBars(host, list, 6);
    while (list->topIndex > 0 && rows - list->topIndex < visible) list->topIndex--;
    bool refill = list->totalCount > before && list->refillOnDelete;
    if (refill) {
        // Asks the owner for one item to fill the gap: at the tail while rows remain beyond the
        // window, otherwise at the front. With 100 rows, a window of 20 and a start of 80, it is
        // the front, and the start becomes 79.
        int32_t e = list->windowStart < list->totalCount - list->windowSize ? list->itemCount : 0;
        NotifyListCommand(host, list, kListNotifyRefill, e);
        if (e == 0) {
            // An item added at the front pushes the others down, so the top moves with them and
            // the same rows stay in view.
            if (list->itemCount - list->topIndex > visible) list->topIndex++;
            list->windowStart--;
            list->reportedStart = list->windowStart;
            NotifyListCommand(host, list, kListNotifyWindowMove, 0);
        }
    }
    if (!moving || refill) {
        InvalidateListRect(host, list, &list->inner, TRUE);
        list->refillOnDelete = 0;
    }
    return index;
}

int ResetListContent(ControlHost* host, ListBoxCore* list) {
    for (int32_t i = 0; i < list->itemCount; i++) PoolFree(list->items[i]);
    PoolFree(list->items);
    list->items = nullptr;
    list->topIndex = 0;
    list->itemCount = 0;
    list->selection = -1;
    list->anchor = -1;
    list->pendingCaret = -1;
    list->caret = 0;
    list->windowSize = kListDefaultWindowSize;
    list->windowMoving = list->refillOnDelete = list->totalCount = 0;
    list->windowStart = list->windowShift = list->reportedStart = 0;
    // An empty list is no wider than its area.
    list->extent = list->hOffset = 0;
    // Sent after the fields are reset, so an owner that looks at the list sees it empty.
    NotifyListCommand(host, list, kListNotifyWindowMove, 0);
    InvalidateListRect(host, list, &list->inner, TRUE);
    UpdateListScrollBars(host, list, 1);
    UpdateListWindow(host, list);
    return 0;
}

void SortListIfNeeded(ControlHost* host, ListBoxCore* list) {
    // The empty list must be left out, because QuickSort reads a pivot at once.
    if (!HasListStyle(list, kListSorted) || IsTree(list) || list->itemCount == 0) return;
    QuickSort(list, 0, list->itemCount - 1);
    InvalidateListRect(host, list, &list->inner, TRUE);
}

int SetListRedraw(ControlHost* host, ListBoxCore* list, int on) {
    int old = list->redraw;
    list->redraw = on;
    // Only the change from off to on catches up on the sorting, scroll bars and painting. The new
    // value is already stored, since InvalidateListRect drops requests while redraw is off.
    if (!old && on) {
        SortListIfNeeded(host, list);
        UpdateListScrollBars(host, list, 6);
        InvalidateListRect(host, list, &list->inner, TRUE);
    }
    UpdateListWindow(host, list);
    return 0;
}

// Searches the rows after the given one and before end, ignoring case; -1 for after starts at row
// 0, and a negative end means the whole list. An empty text matches nothing, and an icon list
// compares the data instead.
int32_t FindListPrefix(const ListBoxCore* list, int32_t after, int32_t end, const char* text) {
    if (end < 0) end = ListRowCount(list);
    if (after + 1 < 0 || after + 1 >= end) return -1;
    bool icons = HasListStyle(list, kListIcons);
    size_t length = icons ? 0 : std::strlen(text);
    if (!icons && length == 0) return -1;
    uint32_t data = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(text));
    for (int32_t row = after + 1; row < end; row++) {
        const ListItem* item = ListItemAtRow(list, row);
        if (!item) break;
        if (icons ? ListItemData(item) == data : StrCmpNoCaseN(item->text, text, length) == 0) return row;
    }
    return -1;
}

// Prefers a match in the same case and otherwise returns the first that differs only in case. With
// rows ABC and abc, the text abc finds row 1 and Abc finds row 0.
int32_t FindListExact(const ListBoxCore* list, int32_t after, const char* text) {
    int32_t end = ListRowCount(list);
    if (after + 1 < 0 || after + 1 >= end) return -1;
    bool icons = HasListStyle(list, kListIcons);
    uint32_t data = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(text));
    int32_t found = -1;
    for (int32_t row = after + 1; row < end; row++) {
        const ListItem* item = ListItemAtRow(list, row);
        if (!item) break;
        if (icons) {
            if (ListItemData(item) == data) return row;
        } else if (StrCmpNoCase(item->text, text) == 0) {
            if (found < 0) found = row;
            if (std::strcmp(item->text, text) == 0) return row;
        }
    }
    return found;
}

// The pointer leads into the item itself, so it is good only until that item is deleted.
const char* GetListItemText(const ListBoxCore* list, int32_t row) {
    const ListItem* item = ListItemAtRow(list, row);
    return item ? item->text : nullptr;
}

// Takes an item index, not a row, and answers only for owner-drawn lists.
ListItem* GetListItemRecord(const ListBoxCore* list, int32_t index) {
    if (!HasListStyle(list, kListOwnerDrawn) || index < 0 || index >= list->itemCount) return nullptr;
    return list->items[index];
}

// Returns the full length even when the copy is cut short: a buffer of 4 receives "let" from
// "letter" and the result is 6. A null buffer only asks for the length, and a missing row gives
// -1.
int32_t CopyListItemText(const ListBoxCore* list, int32_t row, char* buffer, uint32_t size) {
    const char* text = GetListItemText(list, row);
    if (!text) return -1;
    size_t length = std::strlen(text);
    if (buffer && size > 0) {
        size_t copied = length < size ? length : size - 1;
        std::memcpy(buffer, text, copied);
        buffer[copied] = '\0';
    }
    return static_cast<int32_t>(length);
}
