/*
 * Runs the registration routines of twelve layers in a fixed order, from layout up to the shell.
 * AppStartup calls this as its first step, before it converts the command line or looks for a
 * running copy, so later code finds the hook tables filled.
 */
#include "shell/program_hooks.h"

#include "commandbars/commandbars_hooks.h"
#include "datasources/dialogs/datasources_dialogs_hooks.h"
#include "dialogs/dialogs_hooks.h"
#include "docfile/docfile_hooks.h"
#include "formatdialogs/formatdialogs_hooks.h"
#include "interchange/interchange_hooks.h"
#include "layout/layout_hooks.h"
#include "objects/dialogs/objects_dialogs_hooks.h"
#include "objects/interface/objects_interface_hooks.h"
#include "shell/shell_hooks.h"
#include "tables/dialogs/tables_dialogs_hooks.h"
#include "views/views_hooks.h"

// The lowest layer first.
void RegisterProgramHooks() {
    RegisterLayoutHooks();
    RegisterDocfileHooks();
    RegisterInterchangeHooks();
    RegisterDialogsHooks();
    RegisterViewsHooks();
    RegisterObjectsInterfaceHooks();
    RegisterCommandbarsHooks();
    RegisterFormatdialogsHooks();
    RegisterTablesDialogsHooks();
    RegisterObjectsDialogsHooks();
    RegisterDatasourcesDialogsHooks();
    RegisterShellHooks();
}
