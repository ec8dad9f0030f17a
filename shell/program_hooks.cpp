#include "shell/program_hooks.h"

#include "commandbars/commandbars_hooks.h"
#include "shell/shell_hooks.h"
#include "views/views_hooks.h"

// The lowest layer first.
void RegisterProgramHooks() {
    RegisterViewsHooks();
    RegisterCommandbarsHooks();
    RegisterShellHooks();
}
