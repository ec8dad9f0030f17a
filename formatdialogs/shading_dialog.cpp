// Interim service: the shading dialog with pattern and tint, until the format dialogs are built.
#include "formatdialogs/shading_dialog.h"

#include "base/memory/allocator.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "document/formats/borders.h"
#include "resources/resource_ids.h"

namespace {

enum ShadingField { kPatternField, kTintField };
constexpr uint8_t kLastPattern = 14;
constexpr uint8_t kPercentUnset = 0xFF;

}  // namespace

int RunShadingDialog(Document*, HWND owner, Shading* shading, int) {
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(nullptr, kDialogShading, &count);
    if (!table || count <= kTintField) {
        MemFree(table);
        return 0;
    }
    FieldRecord& pattern = table[kPatternField];
    FieldRecord& tint = table[kTintField];
    if (shading->pattern == kShadingPatternUnset || shading->pattern > kLastPattern)
        pattern.flags |= kFieldUndefined;
    else
        pattern.value = shading->pattern;
    if (shading->percent == kPercentUnset)
        tint.flags |= kFieldUndefined;
    else
        tint.value = shading->percent;
    const int confirmed = RunFieldDialog(nullptr, kDialogShading, owner, DefaultFieldCallback, table, count, 0) > 0;
    if (confirmed) {
        if (!(pattern.flags & kFieldUndefined) && pattern.value >= 0 && pattern.value <= kLastPattern)
            shading->pattern = static_cast<uint8_t>(pattern.value);
        if (!(tint.flags & kFieldUndefined) && tint.value >= 0 && tint.value <= 100)
            shading->percent = static_cast<uint8_t>(tint.value);
    }
    MemFree(table);
    return confirmed;
}
