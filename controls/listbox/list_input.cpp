/*
 * Turns keys, characters, pen messages and focus changes into moves of a list's selection, caret
 * and scroll position. Keys pass first through HandleListKey, where the owner may swallow them,
 * and then either search by letter or move the current row. Pen messages meet in TrackListPen,
 * which maps a point to a row on a press, a move, a release and an auto-scroll tick. A press sets
 * up capture and a borrowed focus, and the release undoes both. The owner hears of changes through
 * list notifications.
 */
#include "base/text/strings.h"
#include "controls/core/control_look.h"
#include "controls/core/control_messages.h"
#include "controls/drawing/control_drawing.h"
#include "controls/listbox/list_box_core.h"
#include "controls/listbox/list_tree.h"
#include "platform/windows/display_kind.h"
#include "platform/windows/modified_key.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {
constexpr uint32_t kPenShift = MK_SHIFT;
constexpr uint32_t kPenControl = MK_CONTROL;
// A release toggles a branch only this close to the left of the button edge: with the edge at 40,
// x must be 30 to 39.
constexpr int32_t kTreeButtonReach = 10;
// Owner-drawn tab lists treat a release this near their left edge as a double press.
constexpr int32_t kCheckColumnWidth = 16;

void Notify(ControlHost* host, ListBoxCore* list) { NotifyListCommand(host, list, kListNotifySelChange); }
// Such a list holds only a window of its rows. Its selection counts from windowStart, so a start
// of 100 and a selection of 5 mean row 105 of totalCount.
bool IsLongList(const ListBoxCore* list) { return list->itemCount < list->totalCount; }
// Counts whole rows only: a height of 100 with rows of 16 gives 6, where ColumnRows gives 7.
int32_t VisibleRows(const ListBoxCore* list) { return list->itemHeight > 0 ? InnerHeight(list) / list->itemHeight : 0; }
// The rows of one column of a multi-column list as it is painted: a column
// goes on while a row starts inside it, so a last row cut short counts.
int32_t ColumnRows(const ListBoxCore* list) {
    const int32_t h = list->itemHeight;
    return h > 0 ? (InnerHeight(list) + h - 1) / h : 0;
}

// The row the keys move from: a toggle-multiple list keeps only its caret.
int32_t CurrentRow(const ListBoxCore* list) {
    return HasListStyle(list, kListToggleMultiple) ? list->caret : list->selection;
}

// Letters (of code page 1252) and digits start a type-ahead search.
bool IsLetterOrDigit(int c) {
    if (c >= '0' && c <= '9') return true;
    return CharToUpper(c) != CharToLower(c) || c == 0xDF || c == 0xAA || c == 0xBA;
}

bool IsLetterOrDigitKey(uint32_t vk) { return (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'); }

void ReportUnhandled(ControlHost* host, ListBoxCore* list, WPARAM wParam, LPARAM lParam) {
    NotifyHost(host, &list->head, CTL_UNHANDLEDKEY, wParam, lParam);
}

// With no current row, a move in either direction and of any length lands on row 0. Only then is
// the notification sent from here; the other paths leave everything to the two move functions.
void FirstRowOrMove(ControlHost* host, ListBoxCore* list, bool up, int extend, int32_t n) {
    if (CurrentRow(list) < 0) {
        SetListCaret(host, list, 0, 1);
        Notify(host, list);
    } else if (up) {
        MoveListCaretUp(host, list, extend, n);
    } else {
        MoveListCaretDown(host, list, extend, n);
    }
}

// Searches the rows below the selection first and then wraps from the top, stopping before the
// selected row. With row 3 of 10 selected it tries rows 4 to 9, then 0 to 2, so repeating a letter
// steps through the rows that start with it.
void TypeAhead(ControlHost* host, ListBoxCore* list, WPARAM wParam) {
    const char text[2] = {static_cast<char>(wParam & 0xFF), 0};
    int32_t hit = FindListPrefix(list, list->selection, -1, text);
    if (hit < 0) hit = FindListPrefix(list, -1, list->selection < 0 ? -1 : list->selection, text);
    if (hit < 0) return;
    SetListCaret(host, list, hit, 1);
    Notify(host, list);
}

void PressKey(ControlHost* host, ListBoxCore* list, WPARAM wParam, LPARAM lParam) {
    // The high word of lParam carries the virtual key in its low byte and the modifier flags above
    // it.
    const auto key = static_cast<ModifiedKey>(static_cast<uint32_t>(lParam) >> 16);
    const uint32_t vk = key & 0xFF;
    const int shift = (key & kKeyShift) ? 1 : 0;
    const int32_t v = VisibleRows(list);
    const int32_t last = ListRowCount(list) - 1;
    const int32_t current = CurrentRow(list);
    const bool longList = IsLongList(list);
    const bool multiColumn = HasListStyle(list, kListMultiColumn);
    switch (vk) {
        case VK_END:
            // A long list jumps by its total index while its window is not yet at the end. Once
            // the window is there, the last row is among the loaded items and an ordinary caret
            // move reaches it.
            if (longList && list->windowStart < list->totalCount - list->windowSize)
                SelectListItem(host, list, list->totalCount - 1, 1, 0);
            else
                FirstRowOrMove(host, list, false, shift, last - current);
            return;
        case VK_PRIOR:
            if (longList) {
                // A page is one row less than fits, so one row stays in view. With 10 visible
                // rows, a window start of 200 and a selection of 4, the target is 195.
                int32_t target = list->selection + list->windowStart - v + 1;
                SelectListItem(host, list, target < 0 ? 0 : target, 1, 0);
                Notify(host, list);
            } else {
                // Near the top the move is cut to the rows that are left: from row 5 with 10
                // visible rows it goes up 5, not 9.
                FirstRowOrMove(host, list, true, shift, current - (v - 1) < 0 ? current : v - 1);
            }
            return;
        case VK_NEXT:
            if (longList) {
                int32_t target = list->selection + list->windowStart + v - 1;
                SelectListItem(host, list, target > list->totalCount - 1 ? list->totalCount - 1 : target, 1, 0);
                Notify(host, list);
            } else {
                // The same cut at the bottom: from row 15 with a last row of 20 and 10 visible
                // rows it goes down 5.
                FirstRowOrMove(host, list, false, shift, current + (v - 1) > last ? last - current : v - 1);
            }
            return;
        case VK_SPACE:
            if (HasListStyle(list, kListToggleMultiple)) {
                ToggleListItemSel(host, list, list->caret, 2);
                Notify(host, list);
            }
            return;
        case VK_RETURN:
            // The owner gets the first chance at Enter. An answer of 0 means it was not used, and
            // the key is passed on as unhandled.
            if (NotifyListCommand(host, list, kListNotifyEnter) == 0) ReportUnhandled(host, list, wParam, lParam);
            return;
        case VK_TAB:
            ReportUnhandled(host, list, wParam, lParam);
            return;
        case VK_HOME:
            if (longList && list->windowStart > 0)
                SelectListItem(host, list, 0, 1, 0);
            else
                FirstRowOrMove(host, list, true, shift, current);
            return;
        case VK_LEFT:
        case VK_RIGHT: {
            const bool left = vk == VK_LEFT;
            if (multiColumn) {
                // One column over is one painted column's rows on.
                FirstRowOrMove(host, list, left, shift, ColumnRows(list));
            } else if (HasListStyle(list, kListGrid)) {
                // A grid scrolls sideways and is painted at once; its current row does not change.
                ScrollListHorizontally(host, list, left ? -1 : 1, 3);
                UpdateListWindow(host, list);
            } else if (HasListStyle(list, kListTree)) {
                if (left)
                    CollapseTreeCaretItem(host, list, shift);
                else
                    ExpandTreeCaretItem(host, list, shift, 1);
            }
            return;
        }
        case VK_UP:
            // The caret can move within the loaded items only when the window stands at the very
            // start and the selection lies inside it. Otherwise the step goes by total index, so
            // that the window can follow: a start of 50 and a selection of 0 select row 49.
            if (!longList || (list->windowStart == 0 && list->selection >= 0 && list->selection < list->windowSize)) {
                if (current < 0) {
                    SelectListItem(host, list, 0, 1, 0);
                    Notify(host, list);
                } else {
                    MoveListCaretUp(host, list, shift, 1);
                }
            } else {
                SelectListItem(host, list, list->selection + list->windowStart - 1, 1, 0);
                Notify(host, list);
            }
            return;
        case VK_DOWN:
            // The mirror of the case above: only a window at the very end, with the selection
            // inside it, moves the caret directly. The target is held to the last row of the whole
            // list.
            if (longList && (list->windowStart != list->totalCount - list->windowSize || list->selection < 0 ||
                             list->selection >= list->windowSize)) {
                int32_t target = list->selection + list->windowStart + 1;
                SelectListItem(host, list, target > list->totalCount - 1 ? list->totalCount - 1 : target, 1, 0);
                Notify(host, list);
            } else if (current < 0) {
                SelectListItem(host, list, 0, 1, 0);
                Notify(host, list);
            } else {
                MoveListCaretDown(host, list, shift, 1);
            }
            return;
        // Swallowed here instead of being reported as unhandled, because a tree acts on the '*'
        // character in HandleListChar.
        case VK_MULTIPLY:
            return;
        default:
            // Letters and digits come again as characters, for the type-ahead.
            if ((key & kKeyAlt) || !IsLetterOrDigitKey(vk)) ReportUnhandled(host, list, wParam, lParam);
            return;
    }
}

// Tests the strip between the inner area and the outer edge of the control, and only when that bar
// exists.
bool InBar(const ListBoxCore* list, int32_t x, int32_t y, bool vertical) {
    if (vertical) return list->vScroll && x > list->inner.right && x < list->head.rect.right;
    return list->hScroll && y > list->inner.bottom && y < list->head.rect.bottom;
}

// The part of a row left of this edge holds its expand button.
int32_t TreeButtonEdge(const ListBoxCore* list, const ListItem* item) {
    // The rectangle starts shifted by the horizontal scroll, so the edge comes out in the same
    // coordinates as the pen. With an inner left of 10 and an offset of 20 it starts at -10.
    RECT r{list->inner.left - list->hOffset, 0, list->inner.right, 0};
    MeasureTreeRow(nullptr, list, item, &r, 0);
    return r.left;
}

int PenPress(ControlHost* host, ListBoxCore* list, uint32_t message, WPARAM wParam, LPARAM lParam) {
    const POINT p = PenPoint(lParam);
    if (InBar(list, p.x, p.y, true)) {
        // A press in the strip but past the end of the bar, as in the corner between two bars, is
        // swallowed without reaching the rows.
        if (p.y < list->vScroll->rect.bottom) SendToCore(host, list->vScroll, WM_LBUTTONDOWN, wParam, lParam);
        return 0;
    }
    if (InBar(list, p.x, p.y, false)) {
        if (p.x < list->hScroll->rect.right) SendToCore(host, list->hScroll, WM_LBUTTONDOWN, wParam, lParam);
        return 0;
    }
    // The request goes out before the focus test below, so a host that grants focus at once leaves
    // nothing to borrow.
    if (!HasListStyle(list, kListNoFocusOnPress)) NotifyHost(host, &list->head, CTL_FOCUSREQUEST, 1, 0);
    SetCoreCapture(host, &list->head);
    // Without focus the list borrows it for the length of the press, and PenRelease gives it back.
    // After LBM_PRESS the focus rectangle stays hidden until TrackListPen sees the pen inside the
    // rows.
    if (list->focus == 0) {
        if (message == LBM_PRESS)
            list->drawFlags |= kListFocusHidden;
        else
            DrawListFocusRect(host, list, nullptr);
        list->focus = kListFocusForPress;
    }
    // The anchor keeps the selection from before the press. PenRelease compares the two to decide
    // whether anything changed, so this must come before TrackListPen moves the selection.
    if (!HasListStyle(list, kListMultiSelect)) list->anchor = list->selection;
    TrackListPen(host, list, p.x, p.y, static_cast<uint32_t>(wParam), 0);
    list->penDown = 1;
    return 0;
}

int PenRelease(ControlHost* host, ListBoxCore* list, WPARAM wParam, LPARAM lParam) {
    // A release without a press in the rows, such as one that ends a press on a scroll bar, does
    // nothing.
    if (!list->penDown) return 0;
    const POINT p = PenPoint(lParam);
    // Tracking comes first, because the tests below read the penInside and selection that it
    // leaves behind.
    TrackListPen(host, list, p.x, p.y, static_cast<uint32_t>(wParam), 1);
    if (list->focus == kListFocusForPress) {
        DrawListFocusRect(host, list, nullptr);
        list->focus = 0;
    }
    if (list->autoScroll) {
        StopCoreTimer(host, &list->head, kListAutoScrollTimer);
        list->autoScroll = 0;
    }
    ReleaseCoreCapture(host);
    list->penDown = 0;
    int result = 0;
    // An extended list's release inside changes its flags, and its selection follows the pen.
    const bool changed = HasListStyle(list, kListExtended) ? list->penInside != 0 : list->anchor != list->selection;
    // Lists with icon buttons report every release inside, even on the row that was already
    // selected.
    if ((list->penInside && HasListStyle(list, kListIconButtons)) || changed) Notify(host, list);
    if (list->penInside) {
        const bool checkColumn = HasListStyle(list, kListOwnerDrawn) && HasListStyle(list, kListTabStops) &&
                                 p.x - list->inner.left <= kCheckColumnWidth;
        NotifyListCommand(host, list, checkColumn ? kListNotifyDoublePress : kListNotifyReleased);
        result = 1;
    }
    list->penEntered = 0;
    return result;
}
}  // namespace

int HandleListKey(ControlHost* host, ListBoxCore* list, WPARAM wParam, LPARAM lParam, uint32_t message) {
    // A caret move still waiting to become the selection is settled and reported first, so the key
    // acts on the row the user sees as current.
    if (list->pendingCaret != -1 && list->pendingCaret != list->selection) {
        list->selection = list->pendingCaret;
        Notify(host, list);
    }
    if (HasListStyle(list, kListWantsKeys)) {
        // The owner may answer before the list does: -2 swallows the key, -1 lets it through
        // unchanged, and another value becomes the selection, from which the key is then handled.
        int answer = NotifyHost(host, &list->head, CTL_KEYFIRST, wParam, lParam);
        if (answer == -2) return 0;
        if (answer != -1) list->selection = answer;
    }
    if (message == WM_CHAR)
        TypeAhead(host, list, wParam);
    else
        PressKey(host, list, wParam, lParam);
    return 0;
}

// Letters and digits go on to the type-ahead search. Other characters matter only to a tree, where
// '*' expands the branch of the selected item and '+' or '-' opens or closes that item alone.
int HandleListChar(ControlHost* host, ListBoxCore* list, WPARAM wParam, LPARAM lParam) {
    const int c = static_cast<int>(wParam & 0xFF);
    if (IsLetterOrDigit(c)) return HandleListKey(host, list, wParam, lParam, WM_CHAR);
    if (!HasListStyle(list, kListTree)) return 0;
    ListItem* selected = GetTreeItemAtRow(list, list->selection);
    if (c == '*') {
        // Redraw is held off during the walk, so the items do not repaint one by one. Restoring
        // the saved value repaints once, or not at all if redraw was already off.
        const int redraw = list->redraw;
        list->redraw = 0;
        int expand = 1;
        WalkTreeItems(host, list, ExpandTreeItemCallback, &expand, selected);
        SetListRedraw(host, list, redraw);
    } else if ((c == '+' || c == '-') && selected) {
        SetTreeItemExpanded(host, list, selected, c == '+' ? 1 : 0);
    }
    return 0;
}

int HandleListPen(ControlHost* host, ListBoxCore* list, uint32_t message, WPARAM wParam, LPARAM lParam) {
    const POINT p = PenPoint(lParam);
    switch (message) {
        case WM_LBUTTONDOWN:
        case LBM_PRESS:
            return PenPress(host, list, message, wParam, lParam);
        case WM_MOUSEMOVE: {
            SetAppCursor(TheControlLook()->dialogCursor);
            // A drop-down with the flat looks follows the pen even when it is not pressed.
            const bool hotDropDown = DisplayIs(kDisplayFlatLooks) && HasListStyle(list, kListDropDown);
            if (list->penDown || hotDropDown) TrackListPen(host, list, p.x, p.y, static_cast<uint32_t>(wParam), 0);
            // The row under the pen shows highlighted; the chosen one stays until the release.
            if (hotDropDown) list->selection = list->anchor;
            return 0;
        }
        case WM_LBUTTONUP:
            return PenRelease(host, list, wParam, lParam);
        // A quick second press on a scroll bar or an expand button counts as another single press,
        // so fast tapping there keeps working. Only a press on a row is reported as a double
        // press.
        case WM_LBUTTONDBLCLK: {
            const bool inVerticalStrip = list->vScroll && p.x > list->inner.right && p.x < list->head.rect.right;
            const bool inHorizontalStrip = list->hScroll && p.y >= list->inner.bottom && p.y <= list->head.rect.bottom;
            if (inVerticalStrip || inHorizontalStrip || list->penOnButton)
                return PenPress(host, list, WM_LBUTTONDOWN, wParam, lParam);
            NotifyListCommand(host, list, kListNotifyDoublePress);
            return 0;
        }
        default:
            return 0;
    }
}

// Maps the pen to a row and applies the list's selection style. It keeps the last position in penX
// and penY, since AutoScrollListStep calls it again with them while the pen rests outside.
void TrackListPen(ControlHost* host, ListBoxCore* list, int32_t x, int32_t y, uint32_t keys, int released) {
    list->penX = x;
    list->penY = y;
    const RECT& in = list->inner;
    const bool inside = x >= in.left && x <= in.right && y >= in.top && y <= in.bottom;
    list->penInside = inside;
    if (inside) {
        list->drawFlags &= ~kListFocusHidden;
        // Auto-scroll starts only after the pen has been inside, so a press that begins elsewhere
        // does not scroll the list on its way in.
        list->penEntered = 1;
    }
    const int32_t h = list->itemHeight > 0 ? list->itemHeight : 1;
    const int32_t v = VisibleRows(list);
    int32_t row = (y - in.top) / h;
    const bool multi = HasListStyle(list, kListMultiColumn);
    const int32_t column = multi && list->columnWidth > 0 ? (x - in.left) / list->columnWidth : 0;
    // The test on y is needed because division rounds toward zero: 5 pixels above the top with
    // rows of 16 still gives row 0. A last row cut short also counts as below, since v holds whole
    // rows only.
    if (y < in.top || row >= v) {
        row = y < in.top ? 0 : v - 1;
        if (list->penEntered) {
            // The timer starts once; later calls only change the direction.
            if (!list->autoScroll) StartCoreTimer(host, &list->head, kListAutoScrollTimer, kListAutoScrollMs);
            list->autoScroll = y < in.top ? -1 : 1;
        }
    } else if (list->autoScroll) {
        StopCoreTimer(host, &list->head, kListAutoScrollTimer);
        list->autoScroll = 0;
    }
    list->penOnButton = 0;
    const int32_t last = ListRowCount(list) - 1;
    row += list->topIndex;
    // An empty list has a last row of -1, so row becomes -1 here.
    if (row > last) row = last;
    if (HasListStyle(list, kListTree)) {
        ListItem* item = GetTreeItemAtRow(list, row);
        // Over the button area the selection stays as it is, whether or not the release is near
        // enough to toggle the branch.
        if (inside && item && x < TreeButtonEdge(list, item)) {
            list->penOnButton = 1;
            if (released && x >= TreeButtonEdge(list, item) - kTreeButtonReach)
                SetTreeItemExpanded(host, list, item, (item->treeFlags & kTreeExpanded) ? 0 : 1);
            return;
        }
    }
    auto addColumns = [&]() {
        if (!multi) return;
        // Each column to the left stands for v rows: column 2 with 6 visible rows and row 3 gives
        // row 15.
        row += column * v;
        if (row > last) row = last;
    };
    if (HasListStyle(list, kListToggleMultiple)) {
        // Dragging moves only the caret; the row is toggled once, by a release inside.
        SetListCaretOnly(host, list, row);
        if (released && inside) ToggleListItemSel(host, list, row, 2);
        return;
    }
    // A plain list selects while the pen moves, but keeps its last row while the pen is outside.
    if (!HasListStyle(list, kListExtended)) {
        addColumns();
        if (inside) SetListCaret(host, list, row, 1);
        return;
    }
    // An extended list moves only the caret during the drag and changes its selection on the
    // release. Row is negative when the list is empty.
    SetListCaretOnly(host, list, row);
    if (!released || row < 0) return;
    addColumns();
    // The keys are compared as a whole, so Shift and Control held together act like a plain press.
    if (keys == kPenShift) {
        SelectListRow(host, list, 0, -1);
        // The range runs either way: an anchor of 7 and a release on row 3 select rows 3 to 7. The
        // anchor is left in place here, and with no anchor only the row itself is taken.
        int32_t from = list->anchor < 0 ? row : list->anchor;
        SelectListRange(host, list, 1, from < row ? from : row, from < row ? row : from);
    } else {
        if (keys != kPenControl) SelectListRow(host, list, 0, -1);
        ToggleListItemSel(host, list, row, 2);
        list->anchor = row;
    }
    // The selection row is always drawn selected, so it follows the pen to a
    // row left selected; a row just unselected leaves no selection row.
    list->selection = ListItemAtRow(list, row)->selected ? row : -1;
}

void AutoScrollListStep(ControlHost* host, ListBoxCore* list) {
    if (HasListStyle(list, kListMultiColumn)) return;
    ScrollListRows(host, list, list->autoScroll < 1 ? -1 : 1, 0, (list->penInside ? 2 : 0) | 1);
    // Replays the last pen position as a move, so the row now under a resting pen is picked up
    // after the scroll.
    TrackListPen(host, list, list->penX, list->penY, 0, 0);
    UpdateListWindow(host, list);
}

void SetListFocus(ControlHost* host, ListBoxCore* list, int gained) {
    if (gained) {
        if (list->focus == 0) {
            list->focus = 1;
            DrawListFocusRect(host, list, nullptr);
        }
        NotifyListCommand(host, list, kListNotifyFocusGained);
        return;
    }
    // The same drawing call that showed the rectangle is made again to take it away. The owner is
    // told of the loss even if no focus was recorded.
    if (list->focus) {
        list->focus = 0;
        DrawListFocusRect(host, list, nullptr);
    }
    NotifyListCommand(host, list, kListNotifyFocusLost);
}
