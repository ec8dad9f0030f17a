/*
 * Turns scroll requests into changes of topIndex and hOffset, and moves the pixels already on
 * screen with ScrollWindowEx. A list whose totalCount exceeds its rows has only a window of them
 * loaded; ScrollListRows may then shift windowStart, send notifications and leave the distance in
 * windowShift, so that the caller can correct its own row numbers. EnsureListRowVisible and
 * ScrollListRowToTop work out a distance and pass it to ScrollListRows, while GetListRowRect
 * supplies the coordinates for repainting.
 */
#include "controls/core/control_messages.h"
#include "controls/listbox/list_box_core.h"
#include "controls/listbox/list_tree.h"
#include "wince/api/user.h"

namespace {
void RepaintRow(ControlHost* host, ListBoxCore* list, int32_t row) {
    RECT r;
    if (row >= 0 && GetListRowRect(list, row, &list->inner, &r)) InvalidateListRect(host, list, &r, TRUE);
}
// Rounds up for a non-negative a and a positive b: 30 pixels at 20 per row give 49 / 20 = 2 rows.
int32_t CeilDiv(int32_t a, int32_t b) { return (a + b - 1) / b; }
}  // namespace

// Mode 0 moves by amount rows, mode 1 by amount pages of fit rows, and other modes take amount as
// a scroll bar position. Flag 2 drops the selection and flag 1 the caret, repainting their old
// rows before the pixels move. The result is 0 whether or not anything moved.
int ScrollListRows(ControlHost* host, ListBoxCore* list, int32_t amount, int mode, uint32_t flags) {
    if (list->pendingCaret != -1) list->selection = list->pendingCaret;
    int32_t rows = ListRowCount(list);
    int32_t fit = ListRowsThatFit(list);
    list->windowMoving = list->totalCount > rows;
    // Above kListScrollUnits entries the scroll bar works in scaled units: with twice that many, f
    // is 0.5 and entry 3000 is shown at position 1500.
    bool scaled = list->windowMoving && list->totalCount > kListScrollUnits;
    double f = scaled ? static_cast<double>(kListScrollUnits) / list->totalCount : 1.0;
    bool atEnd = list->windowStart >= list->totalCount - list->windowSize;

    int32_t target;
    if (mode == 0)
        target = list->topIndex + amount;
    else if (mode == 1)
        target = list->topIndex + amount * fit;
    else
        target =
            (scaled ? static_cast<int32_t>(amount * (1 / f + fit / static_cast<double>(kListScrollUnits))) : amount) -
            list->windowStart;
    int32_t lastTop = rows - fit > 0 ? rows - fit : 0;
    // A target outside the loaded rows is allowed while more entries lie on that side, so clamping
    // happens only at the true ends of the list.
    if (list->windowMoving) {
        if (target < 0 && list->windowStart == 0) target = 0;
        if (rows - target < fit && atEnd) target = lastTop;
    } else {
        if (target > lastTop) target = lastTop;
        if (target < 0) target = 0;
    }
    int32_t delta = target - list->topIndex;
    if (delta == 0) {
        list->windowMoving = 0;
        return 0;
    }
    if (list->focus) DrawListFocusRect(host, list, nullptr);
    if (flags & 2) {
        int32_t old = list->selection;
        list->selection = -1;
        RepaintRow(host, list, old);
    }
    if (flags & 1) {
        int32_t old = list->caret;
        list->caret = -1;
        RepaintRow(host, list, old);
    }
    int32_t moved = delta;
    list->topIndex = target;

    if (list->windowMoving) {
        bool up = delta < 0;
        if ((up && list->windowStart <= 0) || (up && target >= list->windowSize - 2 * fit && atEnd) || (!up && atEnd) ||
            (!up && target < 2 * fit && list->windowStart == 0))
            list->windowMoving = 0;
    }
    if (list->windowMoving) {
        // The window takes over the movement: with windowStart 100, topIndex 10 and delta 5, the
        // window starts at 105 and topIndex returns to 10. If clamping shortens delta, topIndex
        // keeps the rest.
        int32_t start = list->windowStart + delta;
        int32_t last = list->totalCount - list->windowSize;
        if (start > last) start = last;
        if (start < 0) start = 0;
        delta = start - list->windowStart;
        list->windowStart = start;
        if (delta == 0) list->windowMoving = 0;
        list->windowShift = delta;
        list->topIndex -= delta;
    }
    if (list->vScroll && !(list->drawFlags & kListFrozen))
        SendToCore(host, list->vScroll, SBM_SETVALUE, static_cast<WPARAM>((list->windowStart + list->topIndex) * f), 0);
    if (list->windowMoving) {
        // reportedStart carries the distance during the first notification and the new start
        // during the second.
        list->reportedStart = delta;
        NotifyListCommand(host, list, kListNotifyWindowMove, 1);
        list->reportedStart = list->windowStart;
        NotifyListCommand(host, list, kListNotifyWindowMove, 0);
        list->selection -= delta;
        list->caret -= delta;
        if (target >= list->windowSize - fit - delta) InvalidateListRect(host, list, &list->inner, FALSE);
    }
    // The rows on screen moved by the asked distance, whether or not the window moved under them.
    if (!(list->drawFlags & kListFrozen) && list->redraw)
        ScrollWindowEx(host->window, 0, -moved * list->itemHeight, &list->inner, &list->inner, nullptr, nullptr,
                       SW_INVALIDATE);
    if (list->focus) DrawListFocusRect(host, list, nullptr);
    return 0;
}

int EnsureListRowVisible(ControlHost* host, const RECT* area, ListBoxCore* list, int32_t row, int toTop,
                         uint32_t flags) {
    const int32_t h = list->itemHeight;
    int32_t d = row - list->topIndex;
    int32_t y = d * h;
    if (HasListStyle(list, kListMultiColumn)) {
        int32_t perColumn = (area->bottom - area->top) / h;
        if (perColumn > 0) y = (d % perColumn) * h;
    }
    int32_t amount = 0;
    if (y < 0) {
        amount = toTop ? row - list->topIndex : -CeilDiv(-y, h);
    } else if (toTop) {
        amount = d;
    } else {
        // With rows of 20 pixels in an area from 0 to 90 and topIndex 0, row 5 ends at 120; 30
        // pixels are missing, so the list scrolls 2 rows.
        int32_t bottom = area->top + y + h;
        if (bottom > area->bottom) amount = CeilDiv(bottom - area->bottom, h);
    }
    if (amount) ScrollListRows(host, list, amount, 0, flags);
    return 0;
}

int32_t ScrollListRowToTop(ControlHost* host, ListBoxCore* list, int32_t row, uint32_t flags) {
    if (row < -1 || row >= list->itemCount) return -1;
    EnsureListRowVisible(host, &list->inner, list, row, 1, flags);
    UpdateListWindow(host, list);
    return row;
}

// Mode 3 steps by 4 pixels, mode 4 by the visible width, and other modes set the offset itself.
// Returns 1 only when the offset changed.
int ScrollListHorizontally(ControlHost* host, ListBoxCore* list, int32_t amount, int mode) {
    int32_t limit = list->hScrollRange > 0 ? list->hScrollRange : 0;
    int32_t target = mode == 3   ? list->hOffset + 4 * amount
                     : mode == 4 ? list->hOffset + amount * InnerWidth(list)
                                 : amount;
    if (target > limit) target = limit;
    if (target < 0) target = 0;
    if (target == list->hOffset || (list->drawFlags & kListFrozen)) return 0;
    if (list->focus) DrawListFocusRect(host, list, nullptr);
    int32_t old = list->hOffset;
    list->hOffset = target;
    if (list->redraw)
        ScrollWindowEx(host->window, old - target, 0, &list->inner, &list->inner, nullptr, nullptr, SW_INVALIDATE);
    if (list->hScroll) SendToCore(host, list->hScroll, SBM_SETVALUE, static_cast<WPARAM>(target), 0);
    if (list->focus) DrawListFocusRect(host, list, nullptr);
    NotifyListCommand(host, list, kListNotifyHScrolled, target);
    return 1;
}

int GetListRowRect(const ListBoxCore* list, int32_t row, const RECT* area, RECT* out) {
    const int32_t h = list->itemHeight;
    RECT a = *area;
    int32_t x = 0;
    if (HasListStyle(list, kListMultiColumn)) {
        int32_t perColumn = (a.bottom - a.top) / h;
        // An area lower than one row would otherwise cause a division by zero below.
        if (perColumn < 1) perColumn = 1;
        // With 4 rows per column, row 9 lies in the third column, second place.
        x = (row / perColumn) * list->columnWidth;
        row %= perColumn;
        a.right = a.left + list->columnWidth;
    }
    int32_t y = h * (row - list->topIndex);
    if (h + y < 0 || y > a.bottom - a.top) return 0;
    *out = RECT{a.left + x, a.top + y, a.right + x, a.top + y + h};
    if (HasListStyle(list, kListTree)) {
        const ListItem* item = GetTreeItemAtRow(list, row);
        if (!item) return 0;
        MeasureTreeRow(nullptr, list, item, out, 0);
    }
    out->left -= list->hOffset;
    return 1;
}
