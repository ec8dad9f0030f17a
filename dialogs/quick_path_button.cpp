/*
 * Shows a popup menu under a button of a file-list field and carries out the chosen command on the
 * dialog's first file-list field. TrackPopupMenu delivers the choice to the dialog as WM_COMMAND,
 * so the dialog's command handling has to pass it on to QuickPathCommand. From there it adds the
 * current folder, opens the manager or moves the field to a stored folder.
 */
#include "dialogs/quick_path_button.h"

#include "base/files/paths.h"
#include "base/text/strings.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "dialogs/file_list_fields.h"
#include "dialogs/quick_path_dialogs.h"
#include "platform/windows/quick_paths.h"
#include "wince/api/user.h"

namespace {

constexpr int kPathSize = 270;

FieldRecord* FileListRecord(HWND dialog) {
    FieldDialogContext* context = FindFieldContext(dialog);
    for (int32_t i = 0; context && i < context->count; i++)
        if (IsFileListField(context->table[i].type)) return &context->table[i];
    return nullptr;
}

// A name typed for saving survives the change of folder; a pattern or a path does not.
void GoToQuickPath(HWND dialog, FieldRecord* f, const char* folder) {
    char name[kPathSize] = "";
    if (f->type == kFieldSaveFile) {
        SendItemMessage(dialog, f->id, WM_GETTEXT, sizeof name, reinterpret_cast<LPARAM>(name));
        // "report.txt" is kept, while "*.txt" or "C:\a.txt" empties name, so nothing is put back
        // after the move.
        for (const char* p = name; *p; p++)
            if (*p == '*' || *p == '?' || *p == '\\' || *p == ':') name[0] = 0;
    }
    AcceptFileName(dialog, f, folder, kAcceptChecked);
    if (name[0]) SendItemMessage(dialog, f->id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name));
}

// The current folder under its last name (the root under its own path).
int AddCurrentFolder() {
    char folder[kPathSize];
    if (!GetDriveFolder(folder, sizeof folder)) return 1;
    const char* name = StrFindLastChar(folder, '\\');
    // "C:\Docs" gets the name "Docs"; in "C:\" nothing follows the last backslash, so the whole
    // path is the name.
    name = name && name[1] ? name + 1 : folder;
    if (!FindQuickPath(name) && AddQuickPath(0, name, folder)) SaveQuickPaths();
    return 1;
}

}  // namespace

void ShowQuickPathMenu(HWND dialog, FieldRecord*, int groupId) {
    HMENU menu = BuildQuickPathMenu();
    if (!menu) return;
    RECT button = {};
    GetItemRect(dialog, groupId + kQuickPathButtonOffset, &button);
    // The item rectangle is in client coordinates, but TrackPopupMenu wants screen coordinates.
    POINT below = {button.left, button.bottom};
    ClientToScreen(dialog, &below);
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN, below.x, below.y, 0, dialog, nullptr);
    DestroyMenu(menu);
}

int QuickPathCommand(HWND dialog, int commandId) {
    FieldRecord* f = FileListRecord(dialog);
    if (!f) return 0;
    if (commandId == kQuickPathAddCommand) return AddCurrentFolder();
    if (commandId == kQuickPathManageCommand) {
        ManageQuickPaths(dialog);
        return 1;
    }
    if (commandId < kQuickPathFirstCommand || commandId > kQuickPathLastCommand) return 0;
    // A number in the range without an entry still counts as handled.
    if (QuickPathEntry* entry = QuickPathAt(commandId - kQuickPathFirstCommand))
        GoToQuickPath(dialog, f, entry->folder);
    return 1;
}
