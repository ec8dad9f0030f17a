#include "commandbars/shortcut_variant.h"

// Keyboard maps are loaded by the keyboard layer; until it has installed one
// there are no default shortcuts to adjust.
void ApplyShortcutVariant(int) {}
