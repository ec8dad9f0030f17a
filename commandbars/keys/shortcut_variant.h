// The Alt+letter keys that open the menus of the menu bar follow the
// language variant of the user interface.
#pragma once

// Re-keys the menu-opening entries of the current keyboard map for the
// variant (variants above 2 keep the keys), remembers the variant and
// rebuilds the application key table.
void ApplyShortcutVariant(int variant);
