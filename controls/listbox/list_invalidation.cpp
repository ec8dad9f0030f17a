/*
 * Gates a list's repaint requests and draws its focus rectangle. Invalidation and immediate
 * updates are dropped while redraw is off or the list is frozen, so code that changes the list may
 * call them freely, but must invalidate again once the hold ends. The focus rectangle does not
 * pass through that gate.
 */
#include "controls/listbox/list_box_core.h"
#include "controls/listbox/list_tree.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/shapes.h"
#include "wince/api/user.h"

namespace {
bool Held(const ListBoxCore* list) { return !list->redraw || (list->drawFlags & kListFrozen); }
}  // namespace

void InvalidateListRect(ControlHost* host, ListBoxCore* list, const RECT* rect, int erase) {
    if (Held(list)) return;
    InvalidateCoreRect(host, rect, erase);
}

void UpdateListWindow(ControlHost* host, ListBoxCore* list) {
    if (Held(list)) return;
    UpdateWindow(host->window);
}

void DrawListFocusRect(ControlHost* host, ListBoxCore* list, DrawingContext* context) {
    if ((list->drawFlags & kListFocusHidden) || list->itemHeight <= 0) return;
    const int32_t h = list->itemHeight;
    int32_t row = list->caret < 0 ? 0 : list->caret;
    RECT r;
    int32_t offset = row - list->topIndex;
    if (HasListStyle(list, kListMultiColumn)) {
        // At least one row per column keeps the division valid. With 5 rows per column, an offset
        // of 12 falls in column 2, row 2.
        int32_t per = InnerHeight(list) / h > 1 ? InnerHeight(list) / h : 1;
        int32_t column = offset / per;
        offset %= per;
        r.left = list->inner.left + column * list->columnWidth;
        r.right = r.left + list->columnWidth;
    } else {
        r.left = list->inner.left;
        r.right = list->inner.right;
    }
    r.top = list->inner.top + offset * h;
    r.bottom = r.top + h;
    // A row that is not wholly in view gets no rectangle.
    if (r.top < list->inner.top || r.bottom > list->inner.bottom) return;
    if (!context) context = GetHostContext(host);
    if (!context) return;
    if (HasListStyle(list, kListTree)) {
        // Around the text only, as the highlight.
        const ListItem* item = GetTreeItemAtRow(list, row);
        if (!item) return;
        MeasureTreeRow(context, list, item, &r, row == list->selection);
        r.right -= list->hOffset;
    }
    const int saved = SaveContextState(context);
    IntersectClipRectangle(context, list->inner.left, list->inner.top, list->inner.right, list->inner.bottom);
    r.left -= list->hOffset;
    if (r.right < list->hScrollRange) r.right = list->hScrollRange;
    DrawFocusRectangle(context, &r);
    if (saved) RestoreContextState(context, -1);
    // The context is released only outside nested host calls; within one it is kept.
    if (host->callDepth == 0) ReleaseHostContext(host);
}
