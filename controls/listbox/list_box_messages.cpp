#include "base/memory/pool.h"
#include "controls/core/control_messages.h"
#include "controls/listbox/list_box_core.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "wince/api/user.h"

namespace {
int SetListFont(ControlHost* host, ListBoxCore* list, FontRecord* font) {
    list->font = font;
    DrawingContext* context = GetHostContext(host);
    if (!context) return 0;
    FontMetrics metrics = {};
    GetFontMetrics(context, font ? font : context->currentFont, &metrics);
    int32_t height = metrics.height;
    if (list->rowLines || list->columnLines) height += height / 4;
    if (height > 0) list->itemHeight = height;
    return 0;
}

int32_t QueryTextLength(const ListBoxCore* list, int32_t row) {
    const char* text = GetListItemText(list, row);
    if (!text) return -1;
    int32_t length = 0;
    while (text[length]) length++;
    return length;
}

int MoveList(ControlHost* host, ListBoxCore* list, const RECT* target) {
    int32_t height = target->bottom - target->top;
    ResizeList(host, list, target->right - target->left, &height, 1);
    RECT moved{target->left, target->top, target->left + (list->head.rect.right - list->head.rect.left),
               target->top + (list->head.rect.bottom - list->head.rect.top)};
    int32_t dx = moved.left - list->head.rect.left, dy = moved.top - list->head.rect.top;
    OffsetRect(&list->inner, dx, dy);
    OffsetRect(&list->homeRect, dx, dy);
    int result = MoveCore(host, &list->head, &moved);
    RECT r;
    for (int horizontal = 0; horizontal < 2; horizontal++) {
        ControlCore* bar = horizontal ? list->hScroll : list->vScroll;
        if (!bar) continue;
        LayoutListScrollBar(list, &r, 0, 0, horizontal);
        SendToCore(host, bar, WM_MOVE, 0, static_cast<LPARAM>((r.top & 0xFFFF) << 16 | (r.left & 0xFFFF)));
    }
    return result;
}

int Dispatch(ControlHost* host, ListBoxCore* list, uint32_t message, WPARAM wParam, LPARAM lParam) {
    const auto row = static_cast<int32_t>(wParam);
    switch (message) {
        case WM_DESTROY:
            if (wParam) PoolFree(list);
            return 0;
        case WM_SIZE: {
            int32_t height = HIWORD(lParam);
            ResizeList(host, list, LOWORD(lParam), &height, 0);
            return 0;
        }
        case WM_ENABLE:
            if (list->vScroll) EnableCore(host, list->vScroll, static_cast<int>(wParam));
            if (list->hScroll) EnableCore(host, list->hScroll, static_cast<int>(wParam));
            return EnableCore(host, &list->head, static_cast<int>(wParam));
        case CTL_SETFONT:
            return SetListFont(host, list, reinterpret_cast<FontRecord*>(wParam));
        case CTL_MOVE:
            return MoveList(host, list, reinterpret_cast<const RECT*>(lParam));
        case LBM_ADDITEM:
            return InsertListItem(host, list, reinterpret_cast<const char*>(lParam), -1);
        case LBM_INSERTITEM:
            return InsertListItem(host, list, reinterpret_cast<const char*>(lParam), row);
        case LBM_DELETEITEM:
            list->refillOnDelete = lParam != 0;
            return DeleteListItem(host, list, row);
        case LBM_GETTEXTLEN:
            return QueryTextLength(list, row);
        case LBM_GETTEXT: {
            auto* buffer = reinterpret_cast<ListTextBuffer*>(lParam);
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
            if (row != list->topIndex) {
                list->topIndex = row;
                InvalidateListRect(host, list, &list->inner, FALSE);
            }
            return 0;
        case LBM_GETMAXTOPINDEX: {
            int32_t most = list->itemCount - ListRowsThatFit(list);
            return most > 0 ? most : 0;
        }
        case LBM_GETITEMHEIGHT:
            return list->itemHeight;
        case LBM_SETITEMHEIGHT:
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

int ListBoxHandler(ControlHost* host, ControlCore* core, uint32_t message, WPARAM wParam, LPARAM lParam) {
    HostCallScope scope(host);
    return Dispatch(host, AsList(core), message, wParam, lParam);
}
