/*
 * Decides whether a key press belongs to the edit field that has the focus instead of to the key
 * table. The class name of the focus window settles it for edit and combobox windows, while strips
 * and dialogs are asked for their focused item. The key must also be one of a fixed set of chords.
 */
#include "commandbars/keys/edit_field_keys.h"

#include "base/text/strings.h"
#include "controls/core/control_core.h"
#include "dialogs/dialog_record.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {

bool IsEditFieldChord(ModifiedKey key) {
    int vk = key & 0xFF;
    // The whole modifier byte is compared, so Ctrl+C matches but Ctrl+Shift+C does not.
    switch (key & 0xFF00) {
        case kKeyShift:
            return vk == 0x2D || vk == 0x2E;
        case kKeyCtrl:
            return vk == 0x2D || vk == 'C' || vk == 'V' || vk == 'X' || vk == 'Z';
        case kKeyAlt:
            return vk == 0x08;
        default:
            return false;
    }
}

// A strip or dialog qualifies when the item with the focus is a list or edit field.
bool FocusedItemIsField(HWND window) {
    DialogRecord* record = LockDialogRecord(window);
    if (record == nullptr) return false;
    // The focus index is checked against both ends before it indexes the items, and the result is
    // taken while the record is still locked.
    const int32_t focus = record->focusItem;
    const bool field = focus >= 0 && focus < record->itemCount &&
                       (record->items[focus].type == static_cast<int32_t>(kItemComboBox) ||
                        record->items[focus].type == static_cast<int32_t>(kItemEdit));
    UnlockDialogRecord(record);
    return field;
}

}  // namespace

int IsEditFieldKey(ModifiedKey key) {
    HWND focus = GetFocus();
    if (!focus) return 0;
    char name[41];
    GetClassNameNarrow(focus, name, sizeof name);
    bool qualifies = StrCmp(name, "VLEDIT") == 0 || StrCmp(name, "VLCOMBOBOX") == 0;
    // Strips and dialogs hold their fields as windowless items.
    if (StrCmp(name, "VLCTLSTRIP") == 0 || StrCmp(name, "VLDIALOG") == 0) qualifies = FocusedItemIsField(focus);
    return qualifies && IsEditFieldChord(key) ? 1 : 0;
}
