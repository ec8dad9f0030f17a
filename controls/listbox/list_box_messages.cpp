/*
 * Turns the list box's numbered messages into work on a ListBoxCore. ListBoxHandler opens a
 * HostCallScope that lasts for the whole call and hands over to Dispatch, whose switch either
 * forwards to the item, layout, painting, selection, input and tree routines or reads and writes a
 * field of the list directly. The helpers above Dispatch cover the messages that need several
 * steps, such as a font change or a move. A message without a case answers 0.
 */
#include "base/memory/pool.h"
#include "controls/core/control_messages.h"
#include "controls/listbox/list_box_core.h"
#include "controls/listbox/list_tree.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "wince/api/user.h"

namespace {
// The font is stored before anything is measured, so without a drawing context the list still
// takes the new font and just keeps its old row height. A null font is measured as the context's
// current font.
int SetListFont(ControlHost* host, ListBoxCore* list, FontRecord* font) {
    list->font = font;
    DrawingContext* context = GetHostContext(host);
    if (!context) return 0;
    FontMetrics metrics = {};
    GetFontMetrics(context, font ? font : context->currentFont, &metrics);
    int32_t height = metrics.height;
    // Lists with row or column lines get a quarter more height, rounded down: 16 becomes 20, and
    // 13 becomes 16.
    if (list->rowLines || list->columnLines) height += height / 4;
    if (height > 0) list->itemHeight = height;
    return 0;
}

// Counts bytes up to the terminator. An empty text gives 0, which differs from the -1 for a row
// that has no text to give.
int32_t QueryTextLength(const ListBoxCore* list, int32_t row) {
    const char* text = GetListItemText(list, row);
    if (!text) return -1;
    int32_t length = 0;
    while (text[length]) length++;
    return length;
}

// Resizes first, then moves. The size of the final rectangle is read back from head.rect after
// ResizeList instead of being taken from target, so the move keeps whatever size the resize left.
int MoveList(ControlHost* host, ListBoxCore* list, const RECT* target) {
    int32_t height = target->bottom - target->top;
    ResizeList(host, list, target->right - target->left, &height, 1);
    RECT moved{target->left, target->top, target->left + (list->head.rect.right - list->head.rect.left),
               target->top + (list->head.rect.bottom - list->head.rect.top)};
    // The offsets are measured from the present corner, so they are taken before MoveCore is given
    // the new rectangle. With head.rect.left at 10 and a target left of 25, dx is 15, and inner
    // and homeRect both shift right by 15 to stay in step with the frame.
    int32_t dx = moved.left - list->head.rect.left, dy = moved.top - list->head.rect.top;
    OffsetRect(&list->inner, dx, dy);
    OffsetRect(&list->homeRect, dx, dy);
    int result = MoveCore(host, &list->head, &moved);
    RECT r;
    for (int horizontal = 0; horizontal < 2; horizontal++) {
        ControlCore* bar = horizontal ? list->hScroll : list->vScroll;
        if (!bar) continue;
        LayoutListScrollBar(list, &r, 0, 0, horizontal);
        // The position travels as two 16-bit halves, top in the high one and left in the low one:
        // left 90 and top 20 give 20 * 65536 + 90 = 1310810. The bars are placed last, once the
        // list's own rectangles have shifted.
        SendToCore(host, bar, WM_MOVE, 0, static_cast<LPARAM>((r.top & 0xFFFF) << 16 | (r.left & 0xFFFF)));
    }
    return result;
}

// Reshapes the region passed in wParam to the inner rectangle. The sender creates that region and
// keeps it; a null handle answers 0.
int GetRegion(const ListBoxCore* list, WPARAM wParam) {
    if (!wParam) return 0;
    SetRectRgn(reinterpret_cast<HRGN>(wParam), list->inner.left, list->inner.top, list->inner.right,
               list->inner.bottom);
    return 1;
}

// Messages of the multi-select styles answer -1 in a single-selection list.
bool IsMultiSelect(const ListBoxCore* list) { return HasListStyle(list, kListMultiSelect); }

int Dispatch(ControlHost* host, ListBoxCore* list, uint32_t message, WPARAM wParam, LPARAM lParam) {
    // Only some messages mean a row by this. For others the same value is a count
    // (LBM_SETTABSTOPS), a limit on entries (LBM_GETSELITEMS), an extent or a total. The cast
    // keeps the sign, so a wParam of -1 reaches the searches as -1.
    const auto row = static_cast<int32_t>(wParam);
    switch (message) {
        case WM_PAINT:
            PaintList(host, list, reinterpret_cast<DrawingContext*>(wParam));
            return 0;
        case WM_ACTIVATE:
            // Activation only asks the host for the focus. The list's own focus state changes
            // later, when WM_SETFOCUS arrives.
            if (LOWORD(wParam)) NotifyHost(host, &list->head, CTL_FOCUSREQUEST, 0, 0);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            SetListFocus(host, list, message == WM_SETFOCUS);
            return 0;
        case WM_CHAR:
            return HandleListChar(host, list, wParam, lParam);
        case WM_TIMER:
            if (wParam == kListAutoScrollTimer) AutoScrollListStep(host, list);
            return 0;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case LBM_PRESS:
            return HandleListPen(host, list, message, wParam, lParam);
        case CTL_KEYDOWN:
            return HandleListKey(host, list, wParam, lParam, message);
        case CTL_GETREGION:
            return GetRegion(list, wParam);
        case LBM_SELECTITEM:
            return SelectListItem(host, list, row, 1, lParam != 0);
        case LBM_SELECTPREFIX: {
            // The search takes wParam as the row to start after. On a miss the caret and selection
            // stay as they were, and the negative result goes back to the sender.
            int32_t found = FindListPrefix(list, row, -1, reinterpret_cast<const char*>(lParam));
            if (found >= 0) SetListCaret(host, list, found, 1);
            return found;
        }
        case LBM_GETSELECTION:
            return list->selection;
        case LBM_GETITEMSEL: {
            const ListItem* item = ListItemAtRow(list, row);
            // Three outcomes are possible: the item's selected byte, zero or not, or -1 for a row
            // outside the list.
            return item ? item->selected : -1;
        }
        case LBM_GETSELCOUNT:
            return IsMultiSelect(list) ? CountSelectedListItems(list) : -1;
        case LBM_GETSELITEMS:
            if (!IsMultiSelect(list) || !lParam) return -1;
            // Here wParam is the most entries the sender's array can take, not a row.
            return GetSelectedListItems(list, row, reinterpret_cast<int32_t*>(lParam));
        case LBM_SELECTRANGE:
            if (!IsMultiSelect(list)) return -1;
            // The low half of lParam is the first row and the high half the last, so 0x00050002
            // selects rows 2 to 5. Each half is read as signed, which makes 0xFFFF mean -1;
            // kListMaxItems stays well below the 32767 a half can hold.
            return SelectListRange(host, list, row, static_cast<int16_t>(lParam & 0xFFFF),
                                   static_cast<int16_t>((lParam >> 16) & 0xFFFF));
        case LBM_SELECTROW:
            if (!IsMultiSelect(list)) return -1;
            return SelectListRow(host, list, row, static_cast<int32_t>(lParam));
        case LBM_INSERTTREEITEM:
            return InsertTreeItem(host, list, host->pool, reinterpret_cast<const ListItem*>(lParam),
                                  static_cast<uint32_t>(wParam)) != nullptr;
        case LBM_GETTEXTPTR:
            return GetListItemText(list, row) != nullptr;
        case LBM_GETITEMRECORD:
            return GetListItemRecord(list, row) != nullptr;
        case LBM_HASNOCHILDREN:
            return TreeItemHasNoChildren(reinterpret_cast<const ListItem*>(lParam));
        case LBM_GETSELECTEDTREEITEM:
            return GetTreeItemAtRow(list, list->selection) != nullptr;
        case LBM_SETEXPANDHOOK:
            list->expandHook = reinterpret_cast<ExpandHook>(lParam);
            return 0;
        case LBM_EXPANDITEM:
            return SetTreeItemExpanded(host, list, reinterpret_cast<ListItem*>(lParam), static_cast<uint32_t>(wParam));
        case LBM_FINDTREEPATH:
            return FindTreePath(host, list, wParam, lParam) != nullptr;
        case LBM_SETSTATEICONS:
            if (lParam) SetTreeStateIcons(list, reinterpret_cast<const HICON*>(lParam));
            return 1;
        case LBM_GETSTATEICONS:
            if (lParam) GetTreeStateIcons(list, reinterpret_cast<HICON*>(lParam));
            return 1;
        case LBM_SELECTTREEITEM:
            return SelectTreeItem(host, list, reinterpret_cast<ListItem*>(lParam));
        case LBM_WALKTREE: {
            const auto* request = reinterpret_cast<const TreeWalkRequest*>(lParam);
            if (request) WalkTreeItems(host, list, request->callback, request->user, request->start);
            return 0;
        }
        case LBM_STYLE: {
            // Answers the old style, and an lParam of -1 reads it without changing it. Since
            // kListDropDown is the top bit, a drop-down list's style comes back as a negative int
            // and must be cast to unsigned before its value is compared. Changing the style here
            // triggers no layout or repaint.
            const uint32_t old = list->head.style;
            if (lParam != -1) list->head.style = static_cast<uint32_t>(lParam);
            return static_cast<int>(old);
        }
        case LBM_SETTABSTOPS:
            return SetListTabStops(host, list, row, reinterpret_cast<const int32_t*>(lParam));
        case LBM_SETLINES:
            return SetListLines(host, list, static_cast<uint32_t>(wParam), lParam != 0);
        case LBM_SETCOLOUR:
            return SetListColour(host, list, static_cast<uint32_t>(wParam), static_cast<int32_t>(lParam));
        case WM_DESTROY:
            // A nonzero wParam also releases the list's memory, so the core pointer must not be
            // used after this message. ListBoxHandler has only its host scope left to close by
            // then.
            if (wParam) PoolFree(list);
            return 0;
        case WM_SIZE: {
            int32_t height = HIWORD(lParam);
            ResizeList(host, list, LOWORD(lParam), &height, 0);
            return 0;
        }
        case WM_ENABLE:
            // The scroll bars are cores of their own and do not follow the list by themselves, so
            // they are switched before it. The answer is the list's own result.
            if (list->vScroll) EnableCore(host, list->vScroll, static_cast<int>(wParam));
            if (list->hScroll) EnableCore(host, list->hScroll, static_cast<int>(wParam));
            return EnableCore(host, &list->head, static_cast<int>(wParam));
        case CTL_SETFONT:
            return SetListFont(host, list, reinterpret_cast<FontRecord*>(wParam));
        case CTL_MOVE:
            return MoveList(host, list, reinterpret_cast<const RECT*>(lParam));
        case LBM_ADDITEM:
            // Adding is an insertion at index -1, so LBM_INSERTITEM with a wParam of -1 does
            // exactly the same.
            return InsertListItem(host, list, reinterpret_cast<const char*>(lParam), -1);
        case LBM_INSERTITEM:
            return InsertListItem(host, list, reinterpret_cast<const char*>(lParam), row);
        case LBM_DELETEITEM:
            // DeleteListItem has no parameter for this, so the flag must be set before the call.
            // It is rewritten on each delete message, so an earlier request does not carry over to
            // the next one.
            list->refillOnDelete = lParam != 0;
            return DeleteListItem(host, list, row);
        case LBM_GETTEXTLEN:
            return QueryTextLength(list, row);
        case LBM_GETTEXT: {
            auto* buffer = reinterpret_cast<ListTextBuffer*>(lParam);
            // Without a buffer the message becomes a length query, which does not count the
            // terminator.
            if (!buffer) return QueryTextLength(list, row);
            return CopyListItemText(list, row, buffer->text, buffer->size);
        }
        case LBM_FINDPREFIX:
            return FindListPrefix(list, row, -1, reinterpret_cast<const char*>(lParam));
        case LBM_FINDEXACT:
            return FindListExact(list, row, reinterpret_cast<const char*>(lParam));
        case LBM_GETCOUNT:
            return list->itemCount;
        case LBM_RESET:
            return ResetListContent(host, list);
        case LBM_SCROLLPREFIXTOTOP: {
            int32_t found = FindListPrefix(list, row, -1, reinterpret_cast<const char*>(lParam));
            return found < 0 ? -1 : ScrollListRowToTop(host, list, found, 0);
        }
        case LBM_SETREDRAW:
            return SetListRedraw(host, list, static_cast<int>(wParam));
        case LBM_FREEZE:
            list->pendingCaret = -1;
            // A nonzero wParam thaws the list and zero freezes it. The frozen bit is cleared
            // before the scroll bars are updated, because invalidation is held back while it is
            // set. A pending caret is dropped in both directions.
            if (wParam) {
                list->drawFlags &= ~kListFrozen;
                UpdateListScrollBars(host, list, 6);
            } else {
                list->drawFlags |= kListFrozen;
            }
            return 0;
        case LBM_GETTOPINDEX:
            return list->topIndex;
        case LBM_SETTOPINDEX:
            // Setting the same top row again costs no repaint.
            if (row != list->topIndex) {
                list->topIndex = row;
                InvalidateListRect(host, list, &list->inner, FALSE);
            }
            return 0;
        case LBM_GETMAXTOPINDEX: {
            // With 30 items and room for 8 rows the answer is 22. With 5 items the difference is
            // -3, and the answer is 0 because the list cannot scroll.
            int32_t most = list->itemCount - ListRowsThatFit(list);
            return most > 0 ? most : 0;
        }
        case LBM_GETITEMHEIGHT:
            return list->itemHeight;
        case LBM_SETITEMHEIGHT:
            // Only the low 16 bits count, and a zero leaves the height alone, so this message
            // cannot make rows zero pixels high.
            if (LOWORD(lParam) > 0) list->itemHeight = LOWORD(lParam);
            return 0;
        case LBM_SETCOLUMNS:
            return SetListColumns(host, list, static_cast<uint32_t>(lParam));
        case LBM_SETEXTENT:
            return SetListExtent(host, list, row);
        case LBM_GETEXTENT:
            return list->extent;
        case LBM_GETSCROLLBARSHOWN:
            return IsListBarShown(wParam ? list->hScroll : list->vScroll);
        case LBM_SETTOTALCOUNT:
            list->totalCount = row;
            return 0;
        case LBM_GETWINDOWSIZE:
            return list->windowSize;
        case LBM_SETWINDOWSIZE:
            list->windowSize = row;
            return 0;
        case LBM_GETREPORTEDSTART:
            return list->reportedStart;
        case LBM_SETWINDOWSTART:
            // A zero lParam returns the window to the start of the data, whatever wParam holds.
            list->windowStart = lParam ? row : 0;
            return 0;
        case LBM_GETRECT:
            if (lParam) *reinterpret_cast<RECT*>(lParam) = list->head.rect;
            return 0;
        default:
            return 0;
    }
}
}  // namespace

// Unpacks the sender's query and runs the tree search; a null query finds nothing. It stands
// outside the anonymous namespace because the list window calls it too, for the item pointer that
// Dispatch reduces to 1 or 0.
ListItem* FindTreePath(ControlHost* host, ListBoxCore* list, WPARAM wParam, LPARAM lParam) {
    const auto* query = reinterpret_cast<const TreePathQuery*>(lParam);
    if (!query) return nullptr;
    return FindTreeItemByPath(host, list, query->start, query->separator, query->path, static_cast<uint32_t>(wParam));
}

// AsList is a plain cast without a check, so the core passed in must have been created as a list
// box.
int ListBoxHandler(ControlHost* host, ControlCore* core, uint32_t message, WPARAM wParam, LPARAM lParam) {
    HostCallScope scope(host);
    return Dispatch(host, AsList(core), message, wParam, lParam);
}
