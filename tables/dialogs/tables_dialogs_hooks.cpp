/*
 * Passes the ten dialog routines to the table commands, which can then run them without including
 * the dialog headers. The braces fill the hook structure by position, so the routines must stay in
 * the order of its fields.
 */
#include "tables/dialogs/tables_dialogs_hooks.h"

#include "tables/dialogs/cell_format_dialogs.h"
#include "tables/dialogs/insert_count_dialogs.h"
#include "tables/dialogs/insert_table_dialog.h"
#include "tables/dialogs/paste_cells_dialog.h"
#include "tables/dialogs/sort_dialogs.h"
#include "tables/dialogs/table_to_text_dialog.h"
#include "tables/dialogs/text_to_table_dialog.h"
#include "tables/interface/table_dialog_hooks.h"

void RegisterTablesDialogsHooks() {
    SetTableDialogHooks({RunPasteCellsDialog, RunCellFormatDialog, RunRowFormatDialog, RunInsertRowsDialog,
                         RunInsertColumnsDialog, RunInsertTableDialog, RunSortParagraphsDialog, RunSortTableDialog,
                         RunTableToTextDialog, RunTextToTableDialog});
}
