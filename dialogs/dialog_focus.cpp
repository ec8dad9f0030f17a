/*
 * Moves the keyboard focus among a dialog's items and turns keys into clicks, tab steps, group
 * moves and mnemonic searches. HandleDialogKey picks the action; the movers choose an index,
 * SetActiveItem updates the default-button look and the group range, and SetItemFocus passes the
 * focus to the item's core or child window. The active item and the focus item are separate:
 * KillItemFocus can clear the second but leaves the first, from which tabbing goes on. A mnemonic
 * that no item answers is sought in the related page, frame or parent dialog.
 */
#include "dialogs/dialog_focus.h"

#include "base/text/strings.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialog_items.h"
#include "dialogs/tabbed_dialogs.h"
#include "dialogs/wizards.h"
#include "wince/api/user.h"

namespace {

// Nonzero while a wizard page has its frame searched. The frame then does not pass the search back
// to its page, which would send the two calling each other without end.
int mnemonicGuard = 0;

}  // namespace

int& MnemonicGuard() { return mnemonicGuard; }

namespace {

constexpr int kMnemonicTextSize = 128;
constexpr uint32_t kTab = 9;
constexpr uint32_t kEnter = 13;
constexpr uint32_t kEscape = 27;
constexpr uint32_t kLeft = 37;
constexpr uint32_t kUp = 38;
constexpr uint32_t kRight = 39;
constexpr uint32_t kDown = 40;
// kEnter, 13, in the high word.
constexpr WPARAM kEnterKeyParam = 0xD0000;

bool IsButtonOfKind(const DialogItem& item, uint32_t kind) {
    return item.type == static_cast<int32_t>(kItemButton) && (item.style & kButtonKindMask) == kind;
}

bool IsUsable(const DialogItem& item) { return !(item.style & kItemDisabled) && (item.style & kItemVisible); }

bool InsideClient(const DialogRecord* record, const RECT& r) {
    const RECT& c = record->clientRect;
    return r.left >= c.left && r.right <= c.right && r.top >= c.top && r.bottom <= c.bottom;
}

bool IsTabCandidate(const DialogRecord* record, const DialogItem& item, bool skipPushButtons) {
    if (!(item.style & kItemTabStop) || !IsUsable(item)) return false;
    if (skipPushButtons && item.pushButton) return false;
    // A client rectangle with no width turns the containment test off; otherwise an item even
    // partly outside it is no tab stop.
    return record->clientRect.left == record->clientRect.right || InsideClient(record, item.rect);
}

LRESULT Click(DialogRecord* record, int32_t id) {
    // The id sits in the low word and notification 2 in the high word: id 5 gives 0x20005. Nothing
    // checks that the dialog has an item with that id.
    return CallDialogProc(record, record->host.window, WM_COMMAND, static_cast<WPARAM>(id) | (2u << 16), 0);
}

// The parent dialog's procedure, through its record, as if one of its own buttons was clicked.
void ClickInParent(DialogRecord* record, int32_t id) {
    HWND parent = GetParent(record->host.window);
    // The lock is held while the parent's procedure runs and must be released on every path after
    // it succeeds.
    DialogRecord* parentRecord = LockDialogRecord(parent);
    if (!parentRecord) return;
    Click(parentRecord, id);
    UnlockDialogRecord(parentRecord);
}

int32_t CheckedInGroup(DialogRecord* record) {
    for (int32_t i = record->groupFirst; i <= record->groupLast; i++) {
        const DialogItem& item = record->items[i];
        if (item.core && SendToCore(&record->host, item.core, BTM_GETCHECK, 0, 0) == 1) return i;
    }
    return record->groupFirst;
}

bool IsLabel(const DialogItem& item) {
    return item.type == static_cast<int32_t>(kItemStatic) || item.type == static_cast<int32_t>(kItemGroupBox);
}

// The character after the first single ampersand whose upper case is c.
bool HasMnemonic(const char* text, int c) {
    // The caller passes c in upper case. A doubled ampersand is skipped as a pair: "R&&D &Open"
    // answers to O but not to D.
    for (const char* p = text; *p; p++) {
        if (*p != '&') continue;
        if (p[1] == '&') {
            p++;
            continue;
        }
        if (p[1] && CharToUpper(static_cast<unsigned char>(p[1])) == c) return true;
    }
    return false;
}

// A wizard page asks its frame, another page asks its parent, and a wizard frame asks its current
// page. Each neighbour's record stays locked during its search; 0 means that nobody answered.
int SearchRelated(DialogRecord* record, int c) {
    HWND window = record->host.window;
    if (IsWizardPageRecord(record)) {
        HWND frame = GetParent(window);
        DialogRecord* frameRecord = LockDialogRecord(frame);
        if (!frameRecord || !IsWizardFrameRecord(frameRecord)) {
            UnlockDialogRecord(frameRecord);
            return 0;
        }
        MnemonicGuard() = 1;
        const int found = HandleMnemonic(frameRecord, c);
        MnemonicGuard() = 0;
        UnlockDialogRecord(frameRecord);
        return found;
    }
    if (IsPageRecord(record)) {
        DialogRecord* parentRecord = LockDialogRecord(GetParent(window));
        if (!parentRecord) return 0;
        const int found = HandleMnemonic(parentRecord, c);
        UnlockDialogRecord(parentRecord);
        return found;
    }
    if (IsWizardFrameRecord(record) && !MnemonicGuard()) {
        DialogRecord* pageRecord = LockDialogRecord(GetCurrentPageWindow(window));
        if (!pageRecord) return 0;
        const int found = HandleMnemonic(pageRecord, c);
        UnlockDialogRecord(pageRecord);
        return found;
    }
    return 0;
}

}  // namespace

void DropActiveDefaultLook(DialogRecord* record) {
    const int32_t a = record->activeItem;
    if (a < 0 || a >= record->itemCount) return;
    const DialogItem& item = record->items[a];
    if (item.pushButton && item.core) SendToCore(&record->host, item.core, BTM_SETDEFAULT, 0, 0);
}

void ClearActiveDefaultLook(DialogRecord* record) {
    // The record is retained across the message, so it stays valid whatever the core's handling
    // leads to.
    RetainDialogRecord(record);
    DropActiveDefaultLook(record);
    UnlockDialogRecord(record);
}

void UpdateDefaultButtonLook(DialogRecord* record, int32_t index, uint32_t isPushButton) {
    RetainDialogRecord(record);
    const int32_t d = record->defaultButton;
    // The default button gives up its look while another push button is active and gets it back
    // when the active item is no push button. If it is itself the new active item, SetActiveItem
    // sets the look instead.
    if (d >= 0 && d < record->itemCount && d != index && record->items[d].core)
        SendToCore(&record->host, record->items[d].core, BTM_SETDEFAULT, isPushButton ? 0 : 1, 0);
    UnlockDialogRecord(record);
}

void SetActiveItem(DialogRecord* record, int32_t index) {
    if (index == record->activeItem || index < 0 || index >= record->itemCount) return;
    // This must run before activeItem changes, because it reads the old index to find the button
    // that loses the look.
    ClearActiveDefaultLook(record);
    const DialogItem& item = record->items[index];
    UpdateDefaultButtonLook(record, index, item.pushButton);
    if (item.pushButton && item.core) SendToCore(&record->host, item.core, BTM_SETDEFAULT, 1, 0);
    ExchangeSheetDefaultLook(record, index, item.pushButton);
    record->activeItem = index;
    // Inside the known group the range stays. Otherwise it runs from the nearest group-style item
    // at or before index, or item 0, up to the item before the next such one: with group styles at
    // 2 and 6, index 4 gives 2 to 5.
    if (index >= record->groupFirst && index <= record->groupLast) return;
    int32_t first = index;
    while (first > 0 && !(record->items[first].style & kItemGroup)) first--;
    if (!(record->items[first].style & kItemGroup)) first = 0;
    int32_t last = index + 1;
    while (last < record->itemCount && !(record->items[last].style & kItemGroup)) last++;
    record->groupFirst = first;
    record->groupLast = last - 1;
}

void SetActiveItemById(DialogRecord* record, int32_t controlId) {
    const int32_t index = FindItemIndex(record, controlId);
    if (index >= 0) SetActiveItem(record, index);
}

void KillItemFocus(DialogRecord* record) {
    const int32_t f = record->focusItem;
    if (f < 0 || !(record->state & kRecordCoreFocused)) return;
    // The bit is cleared before the message goes out. If it is set again afterwards, the focus was
    // placed anew during the message, and focusItem must keep that index.
    record->state &= ~kRecordCoreFocused;
    if (f < record->itemCount && record->items[f].core)
        SendToCore(&record->host, record->items[f].core, WM_KILLFOCUS, 0, 0);
    if (!(record->state & kRecordCoreFocused)) record->focusItem = -1;
}

// Answers 0 when it does nothing: the item already has the focus, is out of range, or is hidden or
// disabled.
int SetItemFocus(DialogRecord* record, int32_t index) {
    if (index == record->focusItem || index < 0 || index >= record->itemCount) return 0;
    if (!IsUsable(record->items[index])) return 0;
    KillItemFocus(record);
    // Handling the loss of focus may already have given it to some core; that choice stands.
    if (record->state & kRecordCoreFocused) return 1;
    const DialogItem& item = record->items[index];
    if (!item.core) {
        // A child window keeps the focus when the dialog gets it back (after it is
        // shown, for one); no core holds it then.
        if (item.window) {
            SetActiveItem(record, index);
            SetFocus(item.window);
        }
        return 1;
    }
    // A core gets the focus only while the dialog's window has it. Without it the item is made
    // active first and the window asks for the focus.
    if (record->state & kRecordHasFocus) {
        record->focusItem = index;
        SendToCore(&record->host, item.core, WM_SETFOCUS, 0, 0);
    } else {
        SetActiveItem(record, index);
        SetFocus(record->host.window);
    }
    // The state is read again because the calls above may have changed it.
    if (record->state & kRecordHasFocus) record->state |= kRecordCoreFocused;
    return 1;
}

int32_t FocusItemByIndex(DialogRecord* record, int32_t index) {
    if (index < 0 || index >= record->itemCount) return -1;
    const int32_t first = record->groupFirst, last = record->groupLast;
    // Only entry at the group's first item is redirected, to the checked one: in group 3 to 6 with
    // 5 checked, index 3 focuses 5.
    if (first >= 0 && last > first && index == first) {
        const int32_t checked = CheckedInGroup(record);
        if (checked != index) {
            int32_t at = checked;
            // Labels cannot take the focus, so the walk passes them, wrapping from last to first.
            // The step limit ends it after one round when the group holds nothing but labels.
            for (int32_t steps = 0; steps <= last - first && IsLabel(record->items[at]); steps++)
                at = at >= last ? first : at + 1;
            if (IsLabel(record->items[at])) at = checked;
            SetActiveItem(record, at);
            index = at;
        }
    }
    return SetItemFocus(record, index) ? index : -1;
}

int FocusNextTabStop(DialogRecord* record, int skipPushButtons) {
    const int32_t count = record->itemCount;
    if (count <= 0) return 1;
    const int32_t start = record->activeItem;
    int32_t i = start;
    for (;;) {
        i++;
        if (i >= count) {
            // Tabbing past the end of a wizard frame enters the current page instead of wrapping;
            // FocusPrevTabStop does the same at the beginning.
            if (IsWizardFrameRecord(record)) {
                if (HWND page = GetCurrentPageWindow(record->host.window)) {
                    SetFocus(page);
                    return 1;
                }
            }
            i = 0;
        }
        if (IsTabCandidate(record, record->items[i], skipPushButtons != 0) || i == start) break;
        // With no active item start is -1, which i can never equal, so the last item ends the
        // single pass.
        if (start < 0 && i == count - 1) break;
    }
    SetActiveItem(record, i);
    FocusItemByIndex(record, i);
    return 1;
}

int FocusPrevTabStop(DialogRecord* record) {
    const int32_t count = record->itemCount;
    if (count <= 0) return 1;
    const int32_t start = record->activeItem;
    int32_t e = start;
    // Going back starts from the group's own tab stop. With the stop at 3 and item 5 active, the
    // search would otherwise halt at 3 and stay in the same group.
    if (record->groupLast > record->groupFirst)
        while (e > 0 && !(record->items[e].style & kItemTabStop)) e--;
    for (;;) {
        e--;
        if (e < 0) {
            if (IsWizardFrameRecord(record)) {
                if (HWND page = GetCurrentPageWindow(record->host.window)) {
                    SetFocus(page);
                    return 1;
                }
            }
            e = count - 1;
        }
        if (e == start || IsTabCandidate(record, record->items[e], false)) break;
    }
    SetActiveItem(record, e);
    FocusItemByIndex(record, e);
    return 1;
}

void MoveInGroup(DialogRecord* record, int step) {
    const int32_t first = record->groupFirst, last = record->groupLast, active = record->activeItem;
    if (first == last || first < 0) return;
    int32_t e = active + step;
    // The walk wraps at both ends and skips disabled items: in group 2 to 4, a step of 1 from 4
    // reaches 5 and continues at 2. It stops at the active item when no other is enabled.
    while (e != active) {
        if (e < first) {
            e = last;
            continue;
        }
        if (e > last) {
            e = first;
            continue;
        }
        if (record->items[e].style & kItemDisabled) {
            e += step;
            continue;
        }
        break;
    }
    SetActiveItem(record, e);
    // FocusItemByIndex would not do here: it would turn a move onto the group's first item into
    // one to the item still checked.
    SetItemFocus(record, e);
    const DialogItem& item = record->items[e];
    // For these two button kinds an arrow move also chooses, so the dialog is told of a click.
    if (IsButtonOfKind(item, kButtonRadio) || IsButtonOfKind(item, kButtonOwnerDraw)) Click(record, item.id);
}

LRESULT HandleItemCommand(DialogRecord* record, int32_t controlId, LPARAM lParam, uint32_t notifyCode) {
    const int32_t index = FindItemIndex(record, controlId);
    // Ids 1 and 2 are passed on as clicks even when the dialog has no such item.
    if (controlId == 1 || controlId == 2 || index >= 0) {
        if (index < 0) {
            notifyCode = 2;
        } else {
            const DialogItem& item = record->items[index];
            // A button command whose lParam names a window other than the item's own is reported
            // with notification 2.
            if (item.type == static_cast<int32_t>(kItemButton) && lParam != 0 &&
                reinterpret_cast<HWND>(lParam) != item.window)
                notifyCode = 2;
            // Only a notification that is still 0 here makes the item active. The test relies on
            // the order of the type constants from kItemButton to kItemEdit.
            if (item.type >= static_cast<int32_t>(kItemButton) && item.type <= static_cast<int32_t>(kItemEdit) &&
                notifyCode == 0)
                SetActiveItemById(record, controlId);
        }
    }
    return CallDialogProc(record, record->host.window, WM_COMMAND,
                          static_cast<WPARAM>(controlId & 0xFFFF) | (static_cast<WPARAM>(notifyCode) << 16), lParam);
}

void HandleDialogKey(DialogRecord* record, uint32_t key, uint32_t message) {
    int c = static_cast<int>(key & 0xFF);
    // Mnemonics are compared in upper case, so a typed 'o' must become 'O'; other messages carry
    // key codes and stay as they are.
    if (message == WM_CHAR || message == CTL_UNHANDLEDCHAR) c = CharToUpper(c);
    // Letters are mnemonics with or without Alt, digits only with it, and Ctrl rules out both.
    if (!(key & kDialogKeyCtrl)) {
        if (c >= 'A' && c <= 'Z') {
            HandleMnemonic(record, c);
            return;
        }
        if ((key & kDialogKeyAlt) && c >= '0' && c <= '9') {
            HandleMnemonic(record, c);
            return;
        }
    }
    switch (key & 0xFF) {
        case kTab:
            if (key & kDialogKeyAlt) return;
            // Ctrl+Tab changes the page only from within a page; elsewhere it moves like plain
            // Tab.
            if ((key & kDialogKeyCtrl) && IsPageRecord(record))
                SwitchTabbedPage(record, key);
            else if (key & kDialogKeyShift)
                FocusPrevTabStop(record);
            else
                FocusNextTabStop(record, 0);
            return;
        case kEnter: {
            const int32_t a = record->activeItem;
            // An active push button takes Enter ahead of the default button, and when it is
            // disabled the key does nothing. Only without a usable default button does a page pass
            // Enter on to its frame or parent.
            if (a >= 0 && a < record->itemCount && record->items[a].pushButton) {
                if (!(record->items[a].style & kItemDisabled)) Click(record, record->items[a].id);
                return;
            }
            const int32_t d = record->defaultButton;
            const bool usable = d >= 0 && d < record->itemCount && !(record->items[d].style & kItemDisabled);
            if (usable) {
                Click(record, record->items[d].id);
            } else if (IsWizardPageRecord(record)) {
                SendMessageW(GetParent(record->host.window), CTL_UNHANDLEDKEY, 0, kEnterKeyParam);
            } else if (IsPageRecord(record)) {
                ClickInParent(record, 1);
            }
            return;
        }
        case kEscape:
            // A page has its parent cancelled by id 2; any other dialog gets that id itself.
            if (IsPageRecord(record))
                ClickInParent(record, 2);
            else
                Click(record, 2);
            return;
        case kLeft:
        case kUp:
            MoveInGroup(record, -1);
            return;
        case kRight:
        case kDown:
            MoveInGroup(record, 1);
            return;
        default:
            return;
    }
}

int HandleMnemonic(DialogRecord* record, int c) {
    for (int32_t i = 0; i < record->itemCount; i++) {
        const DialogItem& item = record->items[i];
        if (item.type != static_cast<int32_t>(kItemButton) && !IsLabel(item)) continue;
        char text[kMnemonicTextSize];
        text[0] = 0;
        SendItemMessageByIndex(record, i, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        if (!HasMnemonic(text, c)) continue;
        // An unusable or clipped item is passed over, so a later one with the same letter can
        // still answer.
        if (!IsUsable(item) || !InsideClient(record, item.rect)) continue;
        int32_t target = i;
        if (IsLabel(item)) {
            // A label stands for the next item that is no label: with labels at 3 and 4 the target
            // is 5. A label with nothing after it answers nothing.
            target = i + 1;
            while (target < record->itemCount && IsLabel(record->items[target])) target++;
            if (target >= record->itemCount) continue;
        }
        const DialogItem& t = record->items[target];
        if (t.type == static_cast<int32_t>(kItemButton) && !(t.style & kItemDisabled)) {
            SendMessageW(record->host.window, WM_COMMAND, static_cast<WPARAM>(t.id) | (2u << 16), 0);
            // A push button is done after its click; other buttons also take the focus.
            if (t.pushButton) return 1;
        }
        FocusItemByIndex(record, target);
        return 1;
    }
    return SearchRelated(record, c);
}

void SwitchTabbedPage(DialogRecord* pageRecord, uint32_t key) {
    TabDialogData* data = GetTabDialogData(pageRecord->host.window);
    if (!data || data->pageCount <= 0) return;
    HWND sheet = data->sheetWindow;
    const int32_t count = data->pageCount;
    int32_t next = data->currentPage + ((key & kDialogKeyShift) ? -1 : 1);
    // Pages wrap both ways: of 3 pages, 2 goes forward to 0, and 0 with Shift goes back to 2.
    if (next < 0) next = count - 1;
    if (next >= count) next = 0;
    DialogRecord* sheetRecord = LockDialogRecord(sheet);
    if (!sheetRecord) return;
    // The sheet is asked to switch as if its tab were clicked, the id being kFirstTabId plus the
    // page index; currentPage is not changed here.
    CallDialogProc(sheetRecord, sheet, WM_COMMAND, static_cast<WPARAM>(kFirstTabId + next) | (2u << 16), 0);
    UnlockDialogRecord(sheetRecord);
}
