#include "shell/shell_hooks.h"

#include "controls/controls.h"
#include "shell/main_frame.h"
#include "shell/option_settings.h"
#include "views/option_saving.h"

void RegisterShellHooks() {
    SetOptionSavingHooks({SaveOptionSettings});
    SetDropDownHooks({ActiveFrameWindow});
}
