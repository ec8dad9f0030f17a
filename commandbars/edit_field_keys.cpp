// Interim service: the keys an edit field keeps for itself, until the command bars are built.
#include "commandbars/edit_field_keys.h"

#include "base/text/strings.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {

bool IsEditFieldChord(ModifiedKey key) {
    int vk = key & 0xFF;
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

}  // namespace

int IsEditFieldKey(ModifiedKey key) {
    HWND focus = GetFocus();
    if (!focus) return 0;
    char name[41];
    GetClassNameNarrow(focus, name, sizeof name);
    // Strips and dialogs hold their fields as windowless items; until those
    // exist only the edit and combobox windows qualify.
    if (StrCmp(name, "VLEDIT") != 0 && StrCmp(name, "VLCOMBOBOX") != 0) return 0;
    return IsEditFieldChord(key) ? 1 : 0;
}

int IsEditingChordForFocus(int, ModifiedKey key) { return IsEditFieldKey(key); }
