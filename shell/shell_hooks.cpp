#include "shell/shell_hooks.h"

#include "shell/option_settings.h"
#include "views/option_saving.h"

void RegisterShellHooks() { SetOptionSavingHooks({SaveOptionSettings}); }
