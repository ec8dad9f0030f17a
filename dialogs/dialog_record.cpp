/*
 * Keeps the record behind a dialog window and does for windowless cores what the system does for
 * child windows: painting, mouse routing and cleanup. A record with its own pool is freed in one
 * go, once its items are destroyed and the last lock is released; one placed in a caller's pool is
 * freed piece by piece. The optional background region is the client area without the visible
 * cores, so that the background is not painted underneath them. Each successful lock needs its own
 * unlock.
 */
#include "dialogs/dialog_record.h"

#include "base/memory/pool.h"
#include "controls/controls.h"
#include "controls/core/control_look.h"
#include "controls/core/control_messages.h"
#include "controls/drawing/control_drawing.h"
#include "dialogs/dialog_focus.h"
#include "dialogs/dialog_templates.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/display_kind.h"
#include "platform/windows/window_utils.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

constexpr uint16_t kDialogPoolTag = 1;
constexpr uint16_t kDialogPoolGranularity = 256;
constexpr uint16_t kDialogPoolChunk = 4000;

DialogRecord* FillNewRecord(DialogRecord* record, HWND window, int32_t itemCount, MemoryPool* pool, DialogProc proc) {
    record->host.window = window;
    record->host.pool = pool;
    // DialogHostCallback gets from the host back to the record through this pointer.
    record->host.owner = record;
    record->dialogProc = proc;
    record->itemCount = itemCount;
    record->focusItem = -1;
    // The count starts at 1 for the creator, so the memory stays until that hold too is released
    // with UnlockDialogRecord.
    record->lockCount = 1;
    record->state &= ~(kRecordIsStrip | kRecordCoreFocused);
    return record;
}

DialogRecord* AllocateRecord(HWND window, int32_t itemCount, MemoryPool* pool, DialogProc proc) {
    auto* record = static_cast<DialogRecord*>(PoolAlloc(pool, sizeof(DialogRecord)));
    if (!record) return nullptr;
    // A dialog without items still gets one slot, so a null block can only mean that the
    // allocation failed.
    const uint32_t count = itemCount > 0 ? static_cast<uint32_t>(itemCount) : 1;
    record->items = static_cast<DialogItem*>(PoolAlloc(pool, count * sizeof(DialogItem)));
    if (!record->items) {
        PoolFree(record);
        return nullptr;
    }
    return FillNewRecord(record, window, itemCount, pool, proc);
}

bool Contains(const RECT& r, int32_t x, int32_t y) { return r.left <= x && x < r.right && r.top <= y && y < r.bottom; }

// The right and bottom edges count as inside here, unlike in Contains: for a rectangle from 0 to
// 10, x = 10 is a hit only in this one.
bool ContainsInclusive(const RECT& r, int32_t x, int32_t y) {
    return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
}

BrushRecord* DialogBackgroundBrush() {
    return CachedBrush((TheDisplayFacts()->displayFlags & kDisplayAllButClassic) ? kBrushOwnFace
                                                                                 : kBrushWindowBackground);
}

}  // namespace

DialogRecord* CreateDialogRecord(HWND window, int32_t itemCount, DialogProc proc) {
    MemoryPool* pool = CreatePool(kDialogPoolTag, kDialogPoolGranularity, kDialogPoolChunk, 0);
    if (!pool) return nullptr;
    DialogRecord* record = AllocateRecord(window, itemCount, pool, proc);
    if (!record) FreePool(pool);
    return record;
}

// The pool stays the caller's and is not freed on failure. Such a record ends with
// DestroyDialogRecordInPool.
DialogRecord* CreateDialogRecordInPool(HWND window, int32_t itemCount, MemoryPool* pool, DialogProc proc) {
    return AllocateRecord(window, itemCount, pool, proc);
}

void DestroyDialogItems(DialogRecord* record) {
    for (int32_t i = 0; i < record->itemCount; i++) {
        if (record->items[i].core) SendToCore(&record->host, record->items[i].core, WM_DESTROY, 0, 0);
    }
    DestroyHostAuxWindow(&record->host);
    if (record->backgroundRegion) DeleteObject(record->backgroundRegion);
    // The record can still be read under a lock after this, so it must not keep a dead handle.
    record->backgroundRegion = nullptr;
    // This only marks the record; UnlockDialogRecord frees the memory when the count reaches zero.
    record->deletePending = 1;
}

int DestroyDialogRecordInPool(DialogRecord* record) {
    for (int32_t i = 0; i < record->itemCount; i++) {
        if (record->items[i].core) SendToCore(&record->host, record->items[i].core, WM_DESTROY, 1, 0);
    }
    DestroyHostAuxWindow(&record->host);
    if (record->backgroundRegion) DeleteObject(record->backgroundRegion);
    // The pool lives on, so both blocks are returned singly, the items first because their pointer
    // is in the record. The lock count is not consulted, so nobody may still hold the record.
    PoolFree(record->items);
    PoolFree(record);
    return 0;
}

int SetDialogItemCount(DialogRecord* record, int32_t count) {
    if (count < 0) return 0;
    // Items beyond the new count are released while the old array still holds them.
    for (int32_t i = count; i < record->itemCount; i++) FreeDialogItem(record, i);
    const uint32_t size = static_cast<uint32_t>(count > 0 ? count : 1) * sizeof(DialogItem);
    auto* items = static_cast<DialogItem*>(PoolRealloc(record->items, size));
    if (!items) {
        // After a failed shrink the tail is already released, so the count drops although the
        // answer is 0. A failed growth leaves the record as it was.
        if (count < record->itemCount) record->itemCount = count;
        return 0;
    }
    // The array may have moved, so pointers and references to items taken earlier are no longer
    // valid.
    record->items = items;
    record->itemCount = count;
    return 1;
}

DialogRecord* LockDialogRecord(HWND window) {
    if (!window || !IsWindow(window)) return nullptr;
    auto* record = reinterpret_cast<DialogRecord*>(GetWindowLongW(window, kDialogRecordLong));
    if (record) record->lockCount++;
    return record;
}

// For code that already has the record and needs to keep it longer; pair it with
// UnlockDialogRecord.
int RetainDialogRecord(DialogRecord* record) {
    record->lockCount++;
    return 1;
}

int UnlockDialogRecord(DialogRecord* record) {
    if (!record) return 0;
    // Both conditions are needed: no holds left and the items destroyed. A new record locked once
    // has count 2; after DestroyDialogItems the first unlock leaves 1 and the second frees the
    // pool.
    if (--record->lockCount > 0 || !record->deletePending) return 0;
    // The record itself lies in this pool, so the caller must not touch it once the answer is 1.
    FreePool(record->host.pool);
    return 1;
}

int32_t FindItemIndex(const DialogRecord* record, int32_t controlId) {
    // When two items share an id, the one with the lower index is found.
    for (int32_t i = 0; i < record->itemCount; i++) {
        if (record->items[i].id == controlId) return i;
    }
    return -1;
}

LRESULT CallDialogProc(DialogRecord* record, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return record->dialogProc ? record->dialogProc(window, message, wParam, lParam) : 0;
}

void PaintDialog(DialogRecord* record, DrawingContext* context) {
    RECT clip = {};
    GetLogicalClipBox(context, &clip);
    HWND window = record->host.window;
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    // The background is painted here only if the style allows it and either the display flag is
    // set or the window class has no background of its own.
    if (!(style & kDialogNoBackground) &&
        ((TheDisplayFacts()->displayFlags & kDisplayAllButClassic) || !GetWindowClassBackground(window))) {
        if (TheControlLook()->dialogPictureSet && record->dialogProc) {
            SetContextClipRegion(context, record->backgroundRegion);
            PaintDialogBackground(context, &clip);
            // The clip must be lifted before the items paint, because the region excludes exactly
            // their areas.
            SetContextClipRegion(context, nullptr);
        } else if (record->backgroundRegion) {
            FillRegionWith(context, record->backgroundRegion, DialogBackgroundBrush());
        } else {
            // Without a region the whole clip box is filled and the items paint over it.
            FillRectangleWith(context, &clip, DialogBackgroundBrush());
        }
    }
    for (int32_t i = 0; i < record->itemCount; i++) {
        const DialogItem& item = record->items[i];
        if (!item.core || !(item.style & kItemVisible)) continue;
        // Edges that merely touch the clip box count as overlap. Items paint in array order, so a
        // later one covers an earlier one.
        if (item.rect.left <= clip.right && item.rect.right >= clip.left && item.rect.top <= clip.bottom &&
            item.rect.bottom >= clip.top)
            SendToCore(&record->host, item.core, WM_PAINT, reinterpret_cast<WPARAM>(context), 0);
    }
}

int32_t RouteMouseToItem(DialogRecord* record, UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT p = PenPoint(lParam);
    // A core that holds the capture gets the message wherever the pointer is; -1 tells the caller
    // so, while 0 means no item took it.
    if (record->host.captureCore) {
        SendToCore(&record->host, record->host.captureCore, message, wParam, lParam);
        return -1;
    }
    for (int32_t i = 0; i < record->itemCount; i++) {
        const DialogItem& item = record->items[i];
        if (!(item.style & kItemVisible) || item.type == kItemChildWindow ||
            item.type == static_cast<int32_t>(kItemGroupBox))
            continue;
        // A static takes only moves, so a press on it goes on to an item behind it in the array.
        if (item.type == static_cast<int32_t>(kItemStatic) && message != WM_MOUSEMOVE) continue;
        if (!item.core || !Contains(item.rect, p.x, p.y)) continue;
        const bool disabled = (item.style & kItemDisabled) != 0;
        // Over a disabled item or a static the arrow is set here and the core is not told of the
        // move.
        if (message == WM_MOUSEMOVE && (disabled || item.type == static_cast<int32_t>(kItemStatic))) {
            SetAppCursor(kArrowCursor);
            return item.id;
        }
        if (!disabled) {
            SendToCore(&record->host, item.core, message, wParam, lParam);
            return item.id;
        }
        // The disabled core hears of the press, but the loop goes on: an enabled item later in the
        // array at the same point can still receive it.
        if (message == WM_LBUTTONDOWN) SendToCore(&record->host, item.core, CTL_DISABLEDPRESS, wParam, lParam);
    }
    SetAppCursor(kArrowCursor);
    return 0;
}

int RouteScreenPointMessage(DialogRecord* record, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                            LRESULT* result) {
    *result = 0;
    if (message != 1307 && message != 1309 && message != 1312 && message != 1315 && message != 1320) return 0;
    POINT p = PenPoint(lParam);
    // These messages carry a screen point, while item rectangles are in client coordinates.
    ScreenToClient(window, &p);
    ControlCore* target = record->host.captureCore;
    if (!target) {
        for (int32_t i = 0; i < record->itemCount; i++) {
            const DialogItem& item = record->items[i];
            if ((item.style & kItemDisabled) || !(item.style & kItemVisible)) continue;
            if (item.core && ContainsInclusive(item.rect, p.x, p.y)) {
                target = item.core;
                break;
            }
        }
    }
    // The first visible, enabled core at the point decides. If it is not a list header the message
    // is refused, even if a header lies under it.
    if (!target || target->itemType != kItemListHeader) return 0;
    *result = SendToCore(&record->host, target, message, wParam, lParam);
    return 1;
}

// There is a single timer core, and it gets the message whatever the timer id is.
int RouteTimerToCore(DialogRecord* record, WPARAM wParam, LPARAM lParam) {
    if (!record->host.timerCore) return 0;
    SendToCore(&record->host, record->host.timerCore, WM_TIMER, wParam, lParam);
    return 1;
}

// Takes over the region and returns the one to use from now on, so the caller must store the
// answer. An item that is a child window, is invisible or supplies no region leaves it unchanged.
// With a background from x 0 to 100 and an item from 20 to 40, RGN_XOR leaves 0 to 20 and 40 to
// 100, and RGN_OR puts the middle back.
HRGN CombineItemRegion(HRGN region, DialogRecord* record, int32_t index, int mode) {
    HRGN itemRegion = CreateRectRgn(0, 0, 0, 0);
    if (!itemRegion) return nullptr;
    const DialogItem& item = record->items[index];
    if (item.type != kItemChildWindow && (item.style & kItemVisible) && item.core &&
        SendToCore(&record->host, item.core, CTL_GETREGION, reinterpret_cast<WPARAM>(itemRegion), 0)) {
        if (CombineRgn(region, region, itemRegion, mode) == ERROR) {
            DeleteObject(itemRegion);
            // The old region is deleted on failure; with null stored, PaintDialog falls back to
            // filling the clip box.
            DeleteObject(region);
            return nullptr;
        }
    }
    DeleteObject(itemRegion);
    return region;
}

void InvalidateDialog(HWND window, DialogRecord* record) {
    InvalidateRect(window, nullptr, FALSE);
    if (!record->backgroundRegion) return;
    const RECT& c = record->clientRect;
    HRGN region = record->backgroundRegion;
    // The same handle is reset to the full client area first, because XOR cuts an item out only
    // where its area is still in the region.
    SetRectRgn(region, c.left, c.top, c.right, c.bottom);
    for (int32_t i = 0; i < record->itemCount && region; i++) region = CombineItemRegion(region, record, i, RGN_XOR);
    record->backgroundRegion = region;
}

int DialogHostCallback(ControlHost* host, ControlCore* core, uint32_t code, WPARAM wParam, LPARAM lParam) {
    if (code == CTL_FOCUSREQUEST) {
        auto* record = static_cast<DialogRecord*>(host->owner);
        if (!record) return 0;
        // Only the low 16 bits of the core's id are compared with the item ids: 0x1000F looks for
        // item 15.
        const int32_t index = FindItemIndex(record, static_cast<int32_t>(core->controlId & 0xFFFF));
        if (index < 0) return 0;
        // A nonzero wParam takes the answer of SetItemFocus; otherwise an index from
        // FocusItemByIndex is turned into 1 and -1 into 0.
        if (wParam) return SetItemFocus(record, index);
        return FocusItemByIndex(record, index) >= 0 ? 1 : 0;
    }
    // Other codes go to the dialog window as messages with the same number, and its answer goes
    // back to the core.
    return static_cast<int>(SendMessageW(host->window, code, wParam, lParam));
}
