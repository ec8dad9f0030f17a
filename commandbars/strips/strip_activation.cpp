/*
 * Turns notifications from the controls of a strip into WM_COMMAND messages for the strip's parent
 * and keeps the item states in step. HandleStripItemNotify is the entry and passes each
 * notification on by the kind of the item. List fields save their value when they gain the focus;
 * losing the focus puts it back unless a commit has dropped it first. The saved value lives in the
 * strip, one at a time, with savedField naming its definition. The remaining functions work on
 * single items: status text, focus and the row height of drop-down lists.
 */
#include "commandbars/strips/strip_activation.h"

#include <cstring>

#include "base/memory/pool.h"
#include "commandbars/command_bar_record.h"
#include "commandbars/command_catalogue.h"
#include "commandbars/strips/strip_item_messages.h"
#include "commandbars/strips/strip_layout.h"
#include "controls/button/strip_button_state.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/combobox/open_drop_down.h"
#include "controls/core/control_messages.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_record.h"
#include "dialogs/dialog_units.h"
#include "platform/windows/status_text.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {

constexpr uint32_t kNotifyCommit = 7;
constexpr uint32_t kNotifyEscape = 8;
constexpr uint32_t kNotifyPenChoice = 9;
constexpr uint32_t kNotifyFaceClicked = 11;
constexpr uint32_t kNotifySelectionChanged = 3;
constexpr uint32_t kOwnerDrawnListStyles = 0xC10;
constexpr uint32_t kListKeepsHeight = 0x4;

bool IsPictureList(uint8_t kind) { return kind == kKindPictureList || kind == kKindCommandPictureList; }

// A window without a parent falls back to its owner; with neither, the focus stays where it is.
void FocusParentOf(DialogRecord* record) {
    HWND parent = GetParent(record->host.window);
    if (parent == nullptr) parent = GetWindow(record->host.window, GW_OWNER);
    if (parent != nullptr) SetFocus(parent);
}

// The command goes into the low word and the code into the high word: command 0x1234 with code 7
// gives 0x00071234. The mask keeps a larger command number from spilling into the code.
LRESULT SendCommand(StripData* strip, int command, uint32_t code, LPARAM lParam) {
    return SendMessageW(strip->parent, WM_COMMAND, static_cast<WPARAM>((command & 0xFFFF) | (code << 16)), lParam);
}

LPARAM DockedWindowParam(StripData* strip) { return reinterpret_cast<LPARAM>(strip->dockedWindow); }

void ClearHotButton() {
    if (HWND hot = TheStripButtonState()->hotStripItem) SetStripButtonHot(hot, 0);
}

// The text of a strip field in a new pool block, or NULL.
char* FieldText(DialogRecord* record, int32_t controlId) {
    // The caller frees the block with PoolFree. One byte more than the reported length is
    // allocated for the terminator.
    const LRESULT length = SendToStripControl(record, controlId, WM_GETTEXTLENGTH, 0, 0);
    if (length < 0) return nullptr;
    auto* text = static_cast<char*>(PoolAlloc(record->host.pool, static_cast<uint32_t>(length) + 1));
    if (text == nullptr) return nullptr;
    SendToStripControl(record, controlId, WM_GETTEXT, static_cast<WPARAM>(length) + 1, reinterpret_cast<LPARAM>(text));
    text[length] = 0;
    return text;
}

// Updates the state of the item before sending the command, because the new state travels in
// lParam. Buttons do not keep the focus: gaining it hands it straight to the strip's parent.
void ButtonNotify(DialogRecord* record, StripData* strip, int definition, int control, int code) {
    StripItemDef& def = strip->items[definition];
    if (code == static_cast<int>(kNotifyClicked)) {
        // Controls count from 0 and radio states from 1, so a click on the third button (control
        // 2) sets state 3.
        if (def.kind == kKindRadioGroup) SetStripItemState(record, strip, definition, control + 1, 0);
        // SetStripItemState wraps the step: with a count of 3 the states run 0, 1, 2 and back to
        // 0.
        if (def.kind == kKindMultiState) SetStripItemState(record, strip, definition, def.state + 1, 0);
    }
    if (code == static_cast<int>(kNotifyFocusGained)) FocusParentOf(record);
    if (code != static_cast<int>(kNotifyClicked)) return;
    // After keyboard activation the focus is left alone; HandleStripItemNotify clears that flag
    // after each notification.
    if (!(strip->flags & kStripKeyboardActivation) && GetFocus() == record->host.window) FocusParentOf(record);
    CloseOpenDropDown();
    const int command = def.command + control;
    SendCommand(strip, command, kNotifyClicked, strip->items[definition].state);
    // The command may have rebuilt the strip's definitions.
    StripData* current = StripOf(record);
    if (current != nullptr && definition < static_cast<int>(current->itemCount))
        ActivateStripItem(current, record, definition);
}

// Returns 1 for a notification it has dealt with and 0 for one the caller may still handle. A
// command picture list sends its commands on selection changes, the other lists on commit, pen
// choice and face click.
int ListNotify(DialogRecord* record, StripData* strip, int definition, int control, int code) {
    const StripItemDef& def = strip->items[definition];
    const int command = def.command + control;
    const bool commands = def.kind == kKindCommandPictureList;
    switch (code) {
        case kNotifyFocusGained:
            // Must happen before the user can edit, as this is the value that Escape brings back.
            SaveFieldValue(record, strip, definition);
            if (commands) return 1;
            TheCommandBarRecord()->stripFocus = strip->dockedWindow;
            // Start 0 in the low word and 0xFFFF in the high word, the layout in which
            // CB_SETEDITSEL selects the whole text.
            SendToStripControl(record, StripControlId(definition, control), CBM_SETEDITSEL, 0,
                               static_cast<LPARAM>(0xFFFF0000));
            return 1;
        case kNotifyFocusLost:
            RestoreFieldValue(record, strip);
            return 1;
        case kNotifyEscape:
            // The saved value is kept here, so the focus loss that follows restores the old
            // contents.
            FocusParentOf(record);
            return 1;
        case kNotifySelectionChanged: {
            if (!commands) return 0;
            const LRESULT entry =
                SendToStripControl(record, StripControlId(definition, control), CBM_GETSELECTION, 0, 0);
            // Each entry stands for a command of its own: entry 2 of an item with command 500
            // sends 502. A negative entry means that none is selected.
            if (entry >= 0) SendCommand(strip, def.command + static_cast<int>(entry), kNotifyClicked, 0);
            return 1;
        }
        case kNotifyCommit:
        case kNotifyPenChoice:
        case kNotifyFaceClicked:
            // Dropping the value has to come before the focus moves, or the focus loss would
            // overwrite the new entry with the old one.
            DropSavedFieldValue(strip);
            if (!(strip->flags & kStripKeyboardActivation)) FocusParentOf(record);
            if (code != static_cast<int>(kNotifyFaceClicked) || commands) ClearHotButton();
            // The parent gets the docked window in lParam, not the value itself.
            if (!commands) SendCommand(strip, command, static_cast<uint32_t>(code), DockedWindowParam(strip));
            return 1;
        default:
            return 0;
    }
}

// Gaining the focus is announced to the parent with code 0 and the item's state but reported as
// not handled; changes and commits carry the docked window instead.
int EditNotify(DialogRecord* record, StripData* strip, int definition, int control, int code) {
    const StripItemDef& def = strip->items[definition];
    const int command = def.command + control;
    if (code == static_cast<int>(kNotifyFocusGained)) {
        TheCommandBarRecord()->stripFocus = strip->dockedWindow;
        SendCommand(strip, command, 0, def.state);
        (void)record;
        return 0;
    }
    if (code == static_cast<int>(kNotifySelectionChanged) || code == static_cast<int>(kNotifyCommit)) {
        SendCommand(strip, command, static_cast<uint32_t>(code), DockedWindowParam(strip));
        return 1;
    }
    return 0;
}

}  // namespace

int HandleStripItemNotify(DialogRecord* record, int definition, int control, int notifyCode) {
    StripData* strip = StripOf(record);
    if (strip == nullptr || definition < 0 || definition >= static_cast<int>(strip->itemCount)) return 0;
    // Copied up front, since a handler can send a command that rebuilds the definitions. For the
    // same reason the strip is looked up again below before its flag is cleared.
    const uint8_t kind = strip->items[definition].kind;
    int handled = 0;
    if (IsButtonKind(kind)) {
        ButtonNotify(record, strip, definition, control, notifyCode);
        handled = 1;
    } else if (kind == kKindList || kind == kKindListToo || kind == kKindEditableList || IsPictureList(kind)) {
        handled = ListNotify(record, strip, definition, control, notifyCode);
    } else if (kind == kKindEditField) {
        handled = EditNotify(record, strip, definition, control, notifyCode);
    }
    if (StripData* current = StripOf(record)) current->flags &= ~kStripKeyboardActivation;
    return handled;
}

// Shows the state on the item's controls and stores it in the definition, which holds it as a
// signed byte. Without force, radio groups and multi-state items send nothing when the state is
// unchanged, and the answer is then 0.
LRESULT SetStripItemState(DialogRecord* record, StripData* strip, int definition, int state, int force) {
    StripItemDef& def = strip->items[definition];
    const int32_t first = StripControlId(definition, 0);
    LRESULT answer = 0;
    switch (def.kind) {
        case kKindCheckGroup:
            // State -1 is shown as check value 2, the undetermined look, but stored as -1.
            answer = SendToStripControl(record, first, BTM_SETCHECK, state == -1 ? 2 : state, 0);
            break;
        case kKindRadioGroup:
            if (!force && state == def.state) break;
            // Only the button that was checked needs clearing: going from state 2 to 3 unchecks
            // control 1 and checks control 2. After a negative state all buttons show the
            // undetermined look, so all are cleared. State 0 leaves none checked.
            if (def.state < 0)
                SendToStripControls(record, first, def.count, BTM_SETCHECK, 0, 0);
            else if (def.state > 0)
                SendToStripControl(record, StripControlId(definition, def.state - 1), BTM_SETCHECK, 0, 0);
            if (state < 0) {
                SendToStripControls(record, first, def.count, BTM_SETCHECK, 2, 0);
            } else if (state > 0 && state <= def.count) {
                answer = SendToStripControl(record, StripControlId(definition, state - 1), BTM_SETCHECK, 1, 0);
            }
            break;
        case kKindMultiState: {
            // A state outside the range becomes 0 before it is compared and stored, which closes
            // the cycle of clicks.
            if (state >= def.count || state < 0) state = 0;
            if (!force && state == def.state) break;
            const uintptr_t icon = GetStripIcon(strip, definition, state);
            answer = SendToStripControl(record, first, BTM_SETIMAGE, icon == kIconMissing ? 0 : icon, 0);
            break;
        }
        default:
            answer = SendToStripControl(record, first, BTM_SETCHECK, state, 0);
            break;
    }
    def.state = static_cast<int8_t>(state);
    return answer;
}

// Resets pointer and field together, so it can be called again when nothing is saved.
void DropSavedFieldValue(StripData* strip) {
    if (strip->savedValue != nullptr) PoolFree(strip->savedValue);
    strip->savedValue = nullptr;
    strip->savedField = -1;
}

// Replaces an earlier saved value. A picture list stores a 32-bit face value, other kinds a
// string; the readers of savedValue choose the type by the same test on the kind. Returns 1 when
// there is no memory or text, with savedField left at -1, and 0 on success.
int SaveFieldValue(DialogRecord* record, StripData* strip, int definition) {
    DropSavedFieldValue(strip);
    const int32_t id = StripControlId(definition, 0);
    if (IsPictureList(strip->items[definition].kind)) {
        auto* value = static_cast<uint32_t*>(PoolAlloc(record->host.pool, sizeof(uint32_t)));
        if (value == nullptr) return 1;
        *value = static_cast<uint32_t>(SendToStripControl(record, id, CBM_GETFACEVALUE, 0, 0));
        strip->savedValue = value;
    } else {
        strip->savedValue = FieldText(record, id);
        if (strip->savedValue == nullptr) return 1;
    }
    strip->savedField = definition;
    return 0;
}

void RestoreFieldValue(DialogRecord* record, StripData* strip) {
    // The definitions may have changed since the value was saved, so the index is checked against
    // the present count.
    if (strip->savedValue != nullptr && strip->savedField >= 0 &&
        strip->savedField < static_cast<int32_t>(strip->itemCount)) {
        const int32_t id = StripControlId(strip->savedField, 0);
        if (IsPictureList(strip->items[strip->savedField].kind)) {
            const uint32_t value = *static_cast<uint32_t*>(strip->savedValue);
            SendToStripControl(record, id, CBM_SELECTPREFIX, static_cast<WPARAM>(-1), static_cast<LPARAM>(value));
        } else {
            const LPARAM text = reinterpret_cast<LPARAM>(strip->savedValue);
            SendToStripControl(record, id, CBM_SELECTPREFIX, static_cast<WPARAM>(-1), text);
            // Selecting an entry may not reproduce what was typed, so the exact text is set
            // afterwards.
            SendToStripControl(record, id, WM_SETTEXT, 0, text);
        }
    }
    // Ends the saved state, so a second focus loss restores nothing.
    DropSavedFieldValue(strip);
}

// Answers 0 also when nothing is saved, when another field is the saved one, or when the text
// can't be read. Texts are compared with upper and lower case distinct.
int IsStripFieldUnchanged(DialogRecord* record, StripData* strip, int definition) {
    if (strip->savedValue == nullptr || strip->savedField != definition) return 0;
    const int32_t id = StripControlId(definition, 0);
    if (IsPictureList(strip->items[definition].kind))
        return static_cast<uint32_t>(SendToStripControl(record, id, CBM_GETFACEVALUE, 0, 0)) ==
               *static_cast<uint32_t*>(strip->savedValue);
    char* text = FieldText(record, id);
    if (text == nullptr) return 0;
    const int same = std::strcmp(text, static_cast<const char*>(strip->savedValue)) == 0;
    PoolFree(text);
    return same;
}

// Looks up the label of the single control's command, shows it in the status message field and, if
// a tooltip window exists, there too. Returns 0 when the command has no label.
int ShowStripItemStatus(DialogRecord* record, int definition, int control) {
    StripData* strip = StripOf(record);
    if (strip == nullptr || definition < 0 || definition >= static_cast<int>(strip->itemCount)) return 0;
    char label[kStripLabelSize];
    if (!GetCommandLabel(strip->items[definition].command + control, label, sizeof label, 0)) return 0;
    SetStatusText(kStatusMessageField, label, 0);
    if (HWND tip = TheCommandBarRecord()->tooltipWindow) SetWindowTextNarrow(tip, label);
    return 1;
}

int FocusStripField(HWND window, int command) {
    DialogRecord* record = LockStripRecord(window);
    StripData* strip = StripOf(record);
    int done = 0;
    if (strip != nullptr) {
        const int definition = FindStripItemDef(strip, command);
        if (definition >= 0)
            done = FocusItem(record->host.window,
                             StripControlId(definition, command - strip->items[definition].command)) != 0;
    }
    UnlockStripRecord(record);
    return done;
}

// Fits the row height of a combo box's list to its font or to the parent's answer. Returns 1 only
// when a positive height was set; the record is unlocked on every path.
int RefreshStripListHeight(HWND window, int command) {
    DialogRecord* record = LockStripRecord(window);
    StripData* strip = StripOf(record);
    int done = 0;
    const int definition = strip != nullptr ? FindStripItemDef(strip, command) : -1;
    const int32_t index = definition >= 0 ? FindItemIndex(record, StripControlId(definition, 0)) : -1;
    if (index >= 0 && record->items[index].type == static_cast<int32_t>(kItemComboBox) && record->items[index].core) {
        ComboBoxCore* combo = AsCombo(record->items[index].core);
        int32_t rowHeight = DialogBaseUnitY();
        if (combo->head.style & kOwnerDrawnListStyles) {
            // The record goes out holding the list's current row height, which stays in force if
            // the parent doesn't change it.
            MeasureItemRecord measure = {
                2, static_cast<uint32_t>(command), 0, 12, static_cast<uint32_t>(SendToList(combo, LBM_GETITEMHEIGHT)),
                0};
            SendMessageW(strip->parent, CTL_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
            rowHeight = static_cast<int32_t>(measure.height);
        }
        // Also protects the remainder below from a division by zero.
        if (rowHeight > 0) {
            SendToList(combo, LBM_SETITEMHEIGHT, 0, rowHeight);
            if (!(combo->head.style & kListKeepsHeight)) {
                RECT list = combo->listRect;
                const int32_t height = list.bottom - list.top;
                // Cuts the list to whole rows: a height of 100 with rows of 16 becomes 96.
                RECT size = {0, 0, list.right - list.left, height - height % rowHeight};
                SendToCore(&record->host, &combo->head, CBM_SETLISTSIZE, 0, reinterpret_cast<LPARAM>(&size));
            }
            done = 1;
        }
    }
    UnlockStripRecord(record);
    return done;
}

int ToolTipTextSize() { return kToolTipTextSize; }
