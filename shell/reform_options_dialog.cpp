// The spelling-reform settings of the language page: which spellings the
// reform menu offers first, and the strict check.
#include "base/memory/allocator.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "formatdialogs/dialog_values.h"
#include "resources/resource_ids.h"
#include "shell/options_sheet.h"

namespace {

enum ReformField { kModeField, kStrictField, kReformFieldCount };
constexpr int32_t kFirstMode = 1, kLastMode = 3, kDefaultMode = 2;

}  // namespace

int RunReformOptionsDialog(HWND owner, int32_t* mode, int32_t* strict) {
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(nullptr, kDialogReformOptions, &count);
    // A short table is refused because the fields are addressed by fixed index.
    if (!table || count < kReformFieldCount) {
        MemFree(table);
        return 0;
    }
    // A mode outside 1 to 3 is shown as 2. The caller's variable keeps its old value unless the
    // dialog is confirmed.
    SetFieldWord(&table[kModeField], *mode >= kFirstMode && *mode <= kLastMode ? *mode : kDefaultMode);
    SetFieldWord(&table[kStrictField], *strict != 0);
    const int code = RunFieldDialog(nullptr, kDialogReformOptions, owner, DefaultFieldCallback, table, count, 0);
    if (code > 0) {
        *mode = table[kModeField].value;
        *strict = table[kStrictField].value == 1;
    }
    MemFree(table);
    // A code of 0 means cancelled, which still counts as shown and returns 1; a negative code
    // returns 0.
    return code >= 0;
}
