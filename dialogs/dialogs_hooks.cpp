/*
 * Hands the dialogs' message boxes, notice and password entry to the report and password modules
 * as hooks, through which those modules can call up into this layer.
 */
#include "dialogs/dialogs_hooks.h"

#include "base/resources/message_reports.h"
#include "dialogs/message_boxes.h"
#include "dialogs/password_entry.h"
#include "docfile/password.h"

namespace {

int ShowNotice(HWND owner, uint32_t tableNumber, uint32_t promptText, int32_t* value) {
    return RunTextInputDialog(owner, 0, tableNumber, promptText, value);
}

}  // namespace

void RegisterDialogsHooks() {
    SetMessageReportHooks({ShowMessageBox, ShowErrorBox, ShowFormattedMessageBoxV, ShowNotice});
    SetPasswordEntryHooks({RunPasswordEntryDialog});
}
