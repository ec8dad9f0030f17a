/*
 * Hands the list template and new table commands to SetDataSourceCommandHooks as one set.
 */
#include "datasources/datasources_hooks.h"

#include "datasources/list_template_dialogs.h"
#include "datasources/structure_dialog.h"
#include "views/commands/command_table.h"

void RegisterDatasourcesHooks() {
    SetDataSourceCommandHooks(DataSourceCommandHooks{RunListTemplates, NewDatabaseTableCommand});
}
