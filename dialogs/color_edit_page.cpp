/*
 * Runs the colour editor as a tab page: messages go to ColorDialogCallback with the page's field
 * table, while the page keeps a snapshot of the user colours. DataToControls fills the fields and
 * takes the snapshot, ColorsChanged compares against it, and the destructor releases it.
 */
#include "dialogs/color_edit_page.h"

#include "controls/colorlist/color_dialog.h"
#include "controls/colorlist/color_model.h"
#include "dialogs/field_tables.h"
#include "document/formats/palette.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"

namespace {

// Records of the colour editor's field table (as in the colour dialog's).
constexpr int kListField = 8, kModelField = 9;

}  // namespace

ColorEditPage::ColorEditPage() : savedCount(0), savedCopy(nullptr), colorIndex(0) {}

ColorEditPage::~ColorEditPage() {
    // The colours stay as edited; only the copy goes.
    RestoreUserColors(savedCount, savedCopy, 0);
}

LRESULT ColorEditPage::DispatchMessageMap(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    return ColorDialogCallback(fieldTable, currentField, w, message, wParam, lParam,
                               reinterpret_cast<LPARAM>(&colorIndex));
}

int ColorEditPage::Create() { return InitFromResource(TheProgramFacts()->instance, kDialogColourPage, 0) ? 1 : 0; }

int ColorEditPage::DataToControls() {
    // kModelField is the higher of the two indices, so a count above it covers both fields.
    if (!fieldTable || fieldCount <= kModelField) return 1;
    const PaletteEntry* entry = GetPaletteEntry(nullptr, ColorListIndexOfPosition(colorIndex));
    // The field value is one below the entry's model: model 1 gives 0.
    fieldTable[kModelField].value = static_cast<int16_t>(entry->model - 1);
    fieldTable[kListField].value = static_cast<int16_t>(colorIndex);
    SyncColorModelValues(fieldTable, entry, 1);
    // The old copy goes before the new one is taken, so ColorsChanged measures from the latest
    // call.
    RestoreUserColors(savedCount, savedCopy, 0);
    int32_t count = 0;
    savedCopy = nullptr;
    SaveUserColors(&count, &savedCopy);
    savedCount = static_cast<int16_t>(count);
    return 1;
}

int ColorEditPage::ColorsChanged() const { return UserColorsChanged(savedCount, savedCopy); }
