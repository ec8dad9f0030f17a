/*
 * Puts the resource text for all readable types into a file dialog's type list; a save field or a
 * text that cannot be loaded leaves the list unchanged.
 */
#include "dialogs/extra_type_entry.h"

#include "base/resources/resource_file.h"
#include "controls/combobox/combo_box_core.h"
#include "dialogs/dialog_items.h"
#include "resources/resource_ids.h"

namespace {
constexpr int kSaveFileField = 12;
constexpr int kEntrySize = 80;
}  // namespace

void InsertExtraTypeEntry(HWND dialog, int typeListId, int fieldType) {
    if (fieldType == kSaveFileField) return;
    char text[kEntrySize];
    if (LoadResString(nullptr, kTextAllReadableTypes, text, sizeof text) <= 0) return;
    SendItemMessage(dialog, typeListId, CBM_INSERTITEM, 0, reinterpret_cast<LPARAM>(text));
}
