/*
 * Reads and changes the items of a dialog by control id or by index, whichever of the two kinds an
 * item is. Most calls by id go through one helper that locks the record, finds the index, runs the
 * work and unlocks. For a child window the window itself is asked or told; for a windowless core
 * the truth is the item's style bits and rectangle, and the core hears of changes by message.
 * Functions that take an index do no locking, so their caller must already hold the record.
 */
#include "dialogs/dialog_items.h"

#include "base/resources/resource_file.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialog_focus.h"
#include "platform/windows/window_utils.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

constexpr int kItemTextSize = 80;

// Runs work on the item with the id under a lock of the dialog's record;
// missing is the answer for a window without record or an id without item.
template <typename Result, typename Work>
Result WithItem(HWND dialog, int id, Result missing, Work work) {
    DialogRecord* record = LockDialogRecord(dialog);
    if (!record) return missing;
    const int32_t index = FindItemIndex(record, id);
    Result result = index >= 0 ? work(record, index) : missing;
    // The result is taken before this call because the unlock can free the pool with the record
    // and its items, if the work destroyed the dialog. Locks are counted, so the work may lock the
    // same record again.
    UnlockDialogRecord(record);
    return result;
}

}  // namespace

LRESULT SendItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    return WithItem<LRESULT>(dialog, id, 0, [&](DialogRecord* record, int32_t index) {
        return SendItemMessageByIndex(record, index, message, wParam, lParam);
    });
}

LRESULT SendItemMessageByIndex(DialogRecord* record, int32_t index, UINT message, WPARAM wParam, LPARAM lParam) {
    // The unsigned comparison rejects both ends at once: -1 becomes 0xFFFFFFFF, which is above a
    // valid count.
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(record->itemCount)) return 0;
    DialogItem& item = record->items[index];
    LRESULT result = 0;
    if (item.window)
        result = SendMessageW(item.window, message, wParam, lParam);
    else if (item.core)
        result = SendToCore(&record->host, item.core, message, wParam, lParam);
    // The stored rectangle is brought in line only after the control has handled the message.
    if (message == WM_SIZE || message == CTL_MOVE) {
        if (item.window) {
            // WM_SIZE packs the width in the low word and the height in the high word. With left
            // 10 and width 50, right becomes 60; left and top stay.
            item.rect.right = item.rect.left + LOWORD(lParam);
            item.rect.bottom = item.rect.top + HIWORD(lParam);
        } else if ((item.type == static_cast<int32_t>(kItemButton) ||
                    item.type == static_cast<int32_t>(kItemListHeader)) &&
                   item.core) {
            // A button or list header can settle on a rectangle of its own, so the core's is
            // copied back.
            item.rect = item.core->rect;
        }
    }
    return result;
}

// The rectangle is in client coordinates of the dialog; null stands for the whole item.
void InvalidateItem(HWND dialog, int id, const RECT* rect) {
    WithItem<int>(dialog, id, 0, [&](DialogRecord* record, int32_t index) {
        const DialogItem& item = record->items[index];
        if (item.window) {
            if (!rect) {
                InvalidateRect(item.window, nullptr, TRUE);
                return 1;
            }
            RECT moved = *rect;
            // A child window counts from its own corner: with the item at left 20, a rectangle
            // starting at 25 becomes 5.
            OffsetRect(&moved, -item.rect.left, -item.rect.top);
            InvalidateRect(item.window, &moved, TRUE);
        } else {
            // A core has no window to invalidate, so its part of the dialog is marked instead.
            InvalidateRect(dialog, rect ? rect : &item.rect, TRUE);
        }
        return 1;
    });
}

int EnableItem(HWND dialog, int id, int enable) {
    return WithItem<int>(dialog, id, 0, [&](DialogRecord* record, int32_t index) {
        DialogItem& item = record->items[index];
        if (item.window) {
            EnableWindow(item.window, enable ? TRUE : FALSE);
            // The style bit follows the window, so code that looks only at the item sees the same
            // state.
            item.style = enable ? (item.style & ~kItemDisabled) : (item.style | kItemDisabled);
            return 1;
        }
        if (enable) {
            item.style &= ~kItemDisabled;
            if (item.core) SendToCore(&record->host, item.core, WM_ENABLE, 1, 0);
            return 1;
        }
        // An item already disabled stops here, so its core gets no second WM_ENABLE and the focus
        // is not moved again.
        if (item.style & kItemDisabled) return 1;
        item.style |= kItemDisabled;
        if (item.core) SendToCore(&record->host, item.core, WM_ENABLE, 0, 0);
        // A core that loses its enabled state must not keep the focus. GetFocusItemId takes a
        // second, nested lock on the record.
        if (GetFocusItemId(dialog) == id) FocusNextTabStop(record, 0);
        return 1;
    });
}

int ShowItem(HWND dialog, int id, int show) {
    return WithItem<int>(dialog, id, 0, [&](DialogRecord* record, int32_t index) {
        DialogItem& item = record->items[index];
        if (item.window) {
            ShowWindow(item.window, show ? SW_SHOWNOACTIVATE : SW_HIDE);
            item.style = show ? (item.style | kItemVisible) : (item.style & ~kItemVisible);
            return 1;
        }
        const bool visible = (item.style & kItemVisible) != 0;
        if (show && !visible) {
            // The bit is set before the region changes because CombineItemRegion ignores invisible
            // items. XOR then cuts the item out of the background, which contained its area while
            // it was hidden.
            item.style |= kItemVisible;
            InvalidateRect(dialog, &item.rect, TRUE);
            if (record->backgroundRegion)
                record->backgroundRegion = CombineItemRegion(record->backgroundRegion, record, index, RGN_XOR);
        } else if (!show && visible) {
            // Hiding runs in the opposite order: the area is given back to the background while
            // the item still counts as visible, and only then is the bit cleared.
            if (record->backgroundRegion)
                record->backgroundRegion = CombineItemRegion(record->backgroundRegion, record, index, RGN_OR);
            item.style &= ~kItemVisible;
            InvalidateRect(dialog, &item.rect, TRUE);
        }
        return 1;
    });
}

int IsItemEnabled(HWND dialog, int id) {
    return WithItem<int>(dialog, id, 0, [&](DialogRecord* record, int32_t index) {
        const DialogItem& item = record->items[index];
        // The window is asked directly, so a change made without EnableItem is seen too. An
        // unknown id gives 0, the same answer as a disabled item.
        if (item.window) return IsWindowEnabled(item.window) ? 1 : 0;
        return (item.style & kItemDisabled) ? 0 : 1;
    });
}

int GetItemRect(HWND dialog, int id, RECT* out) {
    return WithItem<int>(dialog, id, 0, [&](DialogRecord* record, int32_t index) {
        GetItemRectByIndex(record, index, out);
        return 1;
    });
}

// The answer is in client coordinates of the dialog for both kinds of item.
void GetItemRectByIndex(DialogRecord* record, int32_t index, RECT* out) {
    const DialogItem& item = record->items[index];
    if (!item.window) {
        *out = item.rect;
        return;
    }
    // The window's current place is used, not the stored rectangle. It comes in screen
    // coordinates: with the dialog's client origin at screen x 100, a left edge at 130 becomes 30.
    WindowRectangle(item.window, out);
    POINT corners[2] = {{out->left, out->top}, {out->right, out->bottom}};
    ScreenToClient(record->host.window, &corners[0]);
    ScreenToClient(record->host.window, &corners[1]);
    *out = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

int SetItemRect(HWND dialog, int id, const RECT* rect) {
    return WithItem<int>(dialog, id, 0, [&](DialogRecord* record, int32_t index) {
        SetItemRectByIndex(record, index, rect);
        return 1;
    });
}

void SetItemRectByIndex(DialogRecord* record, int32_t index, const RECT* rect) {
    DialogItem& item = record->items[index];
    if (item.window) {
        // MoveWindow wants a width and a height, so the right and bottom edges are turned into
        // differences.
        MoveWindow(item.window, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, TRUE);
        return;
    }
    // The core gets a pointer to the caller's rectangle, which is sure to be valid only during
    // this call.
    if (item.core) SendToCore(&record->host, item.core, CTL_MOVE, 0, reinterpret_cast<LPARAM>(rect));
    item.rect = *rect;
    // The hole this item leaves in the background has moved, so the region is built anew from all
    // items.
    if (record->backgroundRegion) InvalidateDialog(record->host.window, record);
}

int OffsetDialogItems(DialogRecord* record, int32_t dx, int32_t dy) {
    for (int32_t i = 0; i < record->itemCount; i++) {
        RECT r;
        // Reading and writing use the same client coordinates, so one offset fits both kinds. When
        // there is a background region, each moved core rebuilds it.
        GetItemRectByIndex(record, i, &r);
        OffsetRect(&r, dx, dy);
        SetItemRectByIndex(record, i, &r);
    }
    return 0;
}

// Null can also mean that the item exists but is a windowless core.
HWND GetItemWindow(HWND dialog, int id) {
    return WithItem<HWND>(dialog, id, nullptr,
                          [&](DialogRecord* record, int32_t index) { return record->items[index].window; });
}

// A child window answers with its live window style rather than the bits stored in the item.
uint32_t GetItemStyle(HWND dialog, int id) {
    return WithItem<uint32_t>(dialog, id, 0, [&](DialogRecord* record, int32_t index) {
        const DialogItem& item = record->items[index];
        return item.window ? static_cast<uint32_t>(GetWindowLongW(item.window, GWL_STYLE)) : item.style;
    });
}

// For a core this only stores the bits: unlike EnableItem and ShowItem it sends no WM_ENABLE,
// repaints nothing and leaves the background region alone.
void SetItemStyle(HWND dialog, int id, uint32_t style) {
    WithItem<int>(dialog, id, 0, [&](DialogRecord* record, int32_t index) {
        DialogItem& item = record->items[index];
        if (item.window)
            SetWindowLongW(item.window, GWL_STYLE, static_cast<LONG>(style));
        else
            item.style = style;
        return 1;
    });
}

int32_t GetItemType(HWND dialog, int id) {
    return WithItem<int32_t>(dialog, id, kItemChildWindow,
                             [&](DialogRecord* record, int32_t index) { return record->items[index].type; });
}

LRESULT SetItemCheck(HWND dialog, int id, int state) {
    return SendItemMessage(dialog, id, BTM_SETCHECK, static_cast<WPARAM>(state), 0);
}

void CheckRadioInRange(HWND dialog, int firstId, int lastId, int checkedId) {
    // Both ends belong to the range, and ids without an item are passed over. For 10 to 12 with 11
    // checked the states sent are 0, 1, 0; a checkedId outside the range clears them all.
    for (int id = firstId; id <= lastId; id++) SetItemCheck(dialog, id, id == checkedId ? 1 : 0);
}

int GetFocusItemId(HWND dialog) {
    DialogRecord* record = LockDialogRecord(dialog);
    if (!record) return 0;
    int id = 0;
    // focusItem is an index, with -1 for no focus, so it must pass the range check before use.
    const int32_t f = record->focusItem;
    if (f >= 0 && f < record->itemCount) {
        const DialogItem& item = record->items[f];
        id = item.window ? GetDlgCtrlID(item.window) : item.id;
    }
    UnlockDialogRecord(record);
    return id;
}

int FocusItem(HWND dialog, int id) {
    return WithItem<int>(dialog, id, 0,
                         [&](DialogRecord* record, int32_t index) { return FocusItemByIndex(record, index) >= 0; });
}

int SetItemResString(HWND dialog, int id, uint32_t textId) {
    char text[kItemTextSize];
    if (LoadResString(nullptr, textId, text, sizeof text) <= 0) return 0;
    SendItemMessage(dialog, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    return 1;
}
