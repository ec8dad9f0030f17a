#include "commandbars/commandbars_hooks.h"

#include "base/resources/resource_file.h"
#include "commandbars/shortcut_variant.h"

void RegisterCommandbarsHooks() { SetResourceFileHooks({ApplyShortcutVariant}); }
