/*
 * Keeps selection, caret and the items' selected flags in step as keys or callers move through the
 * list. MoveListCaretUp and MoveListCaretDown choose by style: extended lists rebuild the flags
 * from an anchor, toggle-multiple lists move the caret without changing flags, and the others go
 * through SetListCaret. SelectListItem can take an index into the whole list and moves the loaded
 * window when the index lies outside it. Rows are brought into view before they are repainted,
 * because scrolling changes where they are.
 */
#include "controls/listbox/list_box_core.h"
#include "wince/api/user.h"

namespace {
// Repaints a row when it is on screen; a row of -1 stands for row 0.
void RepaintRow(ControlHost* host, ListBoxCore* list, int32_t row, int erase) {
    RECT r;
    if (GetListRowRect(list, row < 0 ? 0 : row, &list->inner, &r)) InvalidateListRect(host, list, &r, erase);
}

// Callers pass -1 as lowest where "no row" is acceptable, and 0 where an item is going to be read.
bool IsRowOutside(const ListBoxCore* list, int32_t row, int32_t lowest) {
    return row < lowest || row >= ListRowCount(list);
}

bool IsLongList(const ListBoxCore* list) { return list->itemCount < list->totalCount; }

void Notify(ControlHost* host, ListBoxCore* list) { NotifyListCommand(host, list, kListNotifySelChange); }

// Extended style: the keys move the selection itself, so that each press
// goes one row further, and a Shift range grows from the anchor, as it does
// with the pen; without Shift the row becomes the anchor.
void MoveExtended(ControlHost* host, ListBoxCore* list, int extend, int32_t r) {
    // The old flags go first; otherwise rows of an earlier, longer range would stay selected.
    SelectListRow(host, list, 0, -1);
    if (extend) {
        // Without an anchor the range starts at the caret, or at r when there is no caret either.
        // The ends are put in order because SelectListRange counts upward: anchor 5 and r 3 select
        // rows 3 to 5.
        if (list->anchor < 0) list->anchor = list->caret < 0 ? r : list->caret;
        SelectListRange(host, list, 1, list->anchor < r ? list->anchor : r, list->anchor < r ? r : list->anchor);
    } else {
        SelectListRow(host, list, 1, r);
        list->anchor = r;
    }
    list->selection = r;
    SetListCaretOnly(host, list, r);
    Notify(host, list);
}
}  // namespace

int SetListCaret(ControlHost* host, ListBoxCore* list, int32_t row, int select) {
    // Set before the scroll, because ScrollListRows copies pendingCaret into selection.
    list->pendingCaret = row;
    if (IsRowOutside(list, row, -1)) return -1;
    // Saved now, since a scroll with flags 3 overwrites both fields and the old rows must still be
    // repainted.
    const int32_t oldSelection = list->selection, oldCaret = list->caret;
    if (row != list->caret) {
        EnsureListRowVisible(host, &list->inner, list, row, 0, 3);
        if (list->windowMoving) {
            // The window moved during the scroll, so the row gets its new number: after a shift of
            // 10, row 25 is row 15. Clearing the shift keeps it from being applied twice.
            row -= list->windowShift;
            list->windowShift = 0;
        }
    }
    list->selection = select ? row : list->anchor;
    list->caret = row;
    if (list->caret != oldCaret) {
        RepaintRow(host, list, oldCaret, TRUE);
        RepaintRow(host, list, row, TRUE);
    }
    if (list->selection != oldSelection) {
        RepaintRow(host, list, oldSelection, TRUE);
        RepaintRow(host, list, list->selection, TRUE);
    }
    UpdateListWindow(host, list);
    return 0;
}

// Leaves the anchor and the items' selected flags alone, for key handling that sets or keeps those
// itself.
int SetListCaretOnly(ControlHost* host, ListBoxCore* list, int32_t row) {
    if (IsRowOutside(list, row, -1)) return -1;
    if (row != list->caret) {
        int32_t old = list->caret;
        list->caret = row;
        EnsureListRowVisible(host, &list->inner, list, row, 0, 1);
        RepaintRow(host, list, old, FALSE);
        RepaintRow(host, list, row, FALSE);
    }
    UpdateListWindow(host, list);
    return 0;
}

// A how of 0 clears the flag, 1 sets it, and other values invert it.
int ToggleListItemSel(ControlHost* host, ListBoxCore* list, int32_t row, int how) {
    if (IsRowOutside(list, row, 0)) return -1;
    EnsureListRowVisible(host, &list->inner, list, row, 0, 3);
    ListItem* item = ListItemAtRow(list, row);
    const uint8_t old = item->selected;
    item->selected = how == 0 ? 0 : how == 1 ? 1 : !old;
    const bool changed = item->selected != old;
    if (changed) RepaintRow(host, list, row, TRUE);
    if (row != list->caret) {
        int32_t oldCaret = list->caret;
        list->caret = row;
        RepaintRow(host, list, oldCaret, TRUE);
        // A row whose flag changed has already been repainted above.
        if (!changed) RepaintRow(host, list, row, TRUE);
    }
    UpdateListWindow(host, list);
    return 0;
}

// Both ends are inclusive and are checked before a flag is written, so a refused range changes
// nothing. If first is above last, no row is touched and the result is 0.
int SelectListRange(ControlHost* host, ListBoxCore* list, int value, int32_t first, int32_t last) {
    if (IsRowOutside(list, first, 0) || IsRowOutside(list, last, 0)) return -1;
    for (int32_t row = first; row <= last; row++) {
        ListItem* item = ListItemAtRow(list, row);
        item->selected = static_cast<uint8_t>(value);
        RepaintRow(host, list, row, FALSE);
    }
    return 0;
}

int SelectListRow(ControlHost* host, ListBoxCore* list, int value, int32_t row) {
    // Here -1 means all rows. An empty list counts as success, whereas SelectListRange would
    // refuse its row 0.
    if (row == -1) {
        int32_t rows = ListRowCount(list);
        return rows > 0 ? SelectListRange(host, list, value, 0, rows - 1) : 0;
    }
    if (IsRowOutside(list, row, 0)) return -1;
    ListItem* item = ListItemAtRow(list, row);
    if (item->selected != static_cast<uint8_t>(value)) {
        item->selected = static_cast<uint8_t>(value);
        RepaintRow(host, list, row, FALSE);
    }
    return 0;
}

int SelectListItem(ControlHost* host, ListBoxCore* list, int32_t index, int useWindow, int refresh) {
    if (!IsLongList(list) || !useWindow) {
        // A shift left from an earlier scroll would make SetListCaret renumber the row, so both
        // fields are cleared first.
        list->windowMoving = list->windowShift = 0;
        return SetListCaret(host, list, index, 1);
    }
    if (index < -1 || index >= list->totalCount) return -1;
    if (index == -1 || (index >= list->windowStart && index < list->windowStart + list->itemCount)) {
        list->windowMoving = list->windowShift = 0;
        if (refresh) UpdateListScrollBars(host, list, 6);
        return SetListCaret(host, list, index < 0 ? -1 : index - list->windowStart, 1);
    }
    const bool before = index < list->windowStart;
    // The index becomes the first entry of the new window when it lies before the old one, and the
    // last when it lies after: with 50 items loaded, index 170 gives a start of 121 and is row 49.
    const int32_t start = before ? index : index + 1 - list->itemCount;
    list->reportedStart = start - list->windowStart;
    NotifyListCommand(host, list, kListNotifyWindowMove, refresh ? 2 : 1);
    list->windowStart = start;
    list->windowShift = list->windowMoving = 0;
    if (before) {
        list->topIndex = list->selection = list->caret = 0;
    } else {
        // Puts the last loaded row at the bottom of the view, or starts at row 0 when everything
        // fits.
        list->topIndex = list->itemCount - ListRowsThatFit(list);
        if (list->topIndex < 0) list->topIndex = 0;
        list->selection = list->caret = list->itemCount - 1;
    }
    UpdateListScrollBars(host, list, 6);
    UpdateListWindow(host, list);
    list->reportedStart = list->windowStart;
    NotifyListCommand(host, list, kListNotifyWindowMove, 0);
    Notify(host, list);
    return 0;
}

int MoveListCaretUp(ControlHost* host, ListBoxCore* list, int extend, int32_t n) {
    if (HasListStyle(list, kListExtended)) {
        if (list->selection <= 0) return 0;
        MoveExtended(host, list, extend, list->selection - n < 0 ? 0 : list->selection - n);
        return 0;
    }
    if (HasListStyle(list, kListToggleMultiple)) {
        if (list->caret != 0) SetListCaretOnly(host, list, list->caret - n < 0 ? 0 : list->caret - n);
        return 0;
    }
    int32_t r = list->selection - n;
    // With 10 rows, selection 2 and n 5 give r = -3, which wraps to 9 - 3 = 6. From row 0 a step
    // up lands on row 9, however large n is.
    if (HasListStyle(list, kListMultiColumn)) {
        // Multi-column lists wrap from the first row to the last.
        if (r < 0) r = (ListRowCount(list) - 1) + (list->selection == 0 ? 0 : r);
        if (r < 0) return 0;
    } else if (list->selection == 0) {
        return 0;
    }
    SetListCaret(host, list, r, 1);
    Notify(host, list);
    return 0;
}

int MoveListCaretDown(ControlHost* host, ListBoxCore* list, int extend, int32_t n) {
    const int32_t last = ListRowCount(list) - 1;
    if (HasListStyle(list, kListExtended)) {
        if (list->selection >= last) return 0;
        // With no selection yet, -1 + 1 makes a single step land on row 0.
        MoveExtended(host, list, extend, list->selection + n > last ? last : list->selection + n);
        return 0;
    }
    if (HasListStyle(list, kListToggleMultiple)) {
        if (list->caret < last) SetListCaretOnly(host, list, list->caret + n > last ? last : list->caret + n);
        return 0;
    }
    int32_t r = list->selection + n;
    if (HasListStyle(list, kListMultiColumn)) {
        // With last 9, selection 7 and n 5, r = 12 wraps to 3; from the last row itself the step
        // goes to row 0.
        if (r > last) r = list->selection == last ? 0 : r - last;
        if (r > last) return 0;
    } else if (list->selection >= last) {
        return 0;
    }
    SetListCaret(host, list, r, 1);
    Notify(host, list);
    return 0;
}

// Goes through items rather than rows, so selected items inside a collapsed tree branch are
// counted too.
int32_t CountSelectedListItems(const ListBoxCore* list) {
    int32_t count = 0;
    for (int32_t i = 0; i < list->itemCount; i++) count += list->items[i]->selected ? 1 : 0;
    return count;
}

// The caller provides room for most entries. Item indices are written in ascending order, and the
// result is the number written, not the number selected.
int32_t GetSelectedListItems(const ListBoxCore* list, int32_t most, int32_t* out) {
    int32_t count = 0;
    for (int32_t i = 0; i < list->itemCount && count < most; i++)
        if (list->items[i]->selected) out[count++] = i;
    return count;
}
