#include "shell/program_hooks.h"

#include "commandbars/commandbars_hooks.h"
#include "shell/shell_hooks.h"

void RegisterProgramHooks() {
    RegisterCommandbarsHooks();
    RegisterShellHooks();
}
