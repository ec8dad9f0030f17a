/*
 * Hands the shell's routines, and some from the editing and layout layers, to the hook tables of
 * lower layers. Those layers can then save options, open the options sheet or fill the
 * recent-files menu without including shell headers. Nothing is run here; the routines are called
 * later through the tables.
 */
#include "shell/shell_hooks.h"

#include "commandbars/commandbars.h"
#include "controls/controls.h"
#include "document/model/document_hooks.h"
#include "editing/clipboard/clipboard_source.h"
#include "editing/search/find_state.h"
#include "editing/undo/undo_commands.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/format_queue.h"
#include "shell/autosave.h"
#include "shell/file_types.h"
#include "shell/launching.h"
#include "shell/main_frame.h"
#include "shell/option_settings.h"
#include "shell/options_sheet.h"
#include "shell/recent_files.h"
#include "shell/tips_dialog.h"
#include "shell/user_data.h"
#include "views/commands/command_table.h"
#include "views/documents/companion_programs.h"
#include "views/documents/document_history.h"
#include "views/documents/template_dialog.h"
#include "views/option_saving.h"
#include "views/window/document_editor.h"

namespace {

// The hook passes just a field number, so this adapter supplies the user data record.
const char* UserDataFieldOf(int field) { return GetUserDataField(TheUserData(), field); }

}  // namespace

void RegisterShellHooks() {
    SetOptionSavingHooks({SaveOptionSettings});
    SetDropDownHooks({ActiveFrameWindow});
    SetDocumentHistoryHooks({SaveRecentFiles, GetRecentFile, RemoveRecoveryEntry});
    SetCompanionProgramHooks({LaunchDatabaseCompanion});
    SetFileTypeHooks({RegisterFileTypes});
    SetTipsHooks({RunTipsDialog});
    SetOptionsSheetHooks({RunOptionsDialog});
    SetEditorNameHooks({UserDataFieldOf});
    SetRecentFilesMenuHooks({LoadRecentFiles});
    // The routines are matched to the table's members by position, so their order must follow the
    // table's declaration. All five let go of something tied to a document or its display.
    SetDocumentReleaseHooks(
        {ReleaseClipboardSource, ClearDocumentUndo, ForgetFindDocument, DequeueDocumentFormatting, FreeScreenFonts});
}
