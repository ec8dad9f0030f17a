/*
 * Fills the command table's data-source hooks with the list-template manager and the new-table
 * command, in that order.
 */
#include "datasources/dialogs/datasources_dialogs_hooks.h"

#include "datasources/dialogs/list_template_dialogs.h"
#include "datasources/dialogs/structure_dialog.h"
#include "views/commands/command_table.h"

void RegisterDatasourcesDialogsHooks() {
    SetDataSourceCommandHooks(DataSourceCommandHooks{RunListTemplates, NewDatabaseTableCommand});
}
