#include "commandbars/commandbars_hooks.h"

#include "base/resources/resource_file.h"
#include "commandbars/shortcut_variant.h"
#include "commandbars/status_strips.h"
#include "platform/windows/status_text.h"

void RegisterCommandbarsHooks() {
    SetResourceFileHooks({ApplyShortcutVariant});
    SetStatusTextHooks({ShowStatusInStrips});
}
