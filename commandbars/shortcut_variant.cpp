// Interim service: the default shortcuts of a user-interface variant, until the command bars are built.
#include "commandbars/shortcut_variant.h"

// Keyboard maps are loaded by the keyboard layer; until it has installed one
// there are no default shortcuts to adjust.
void ApplyShortcutVariant(int) {}
