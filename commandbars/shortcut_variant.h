// Interim service: the default shortcuts of a user-interface variant, until the command bars are built.
// The default Ctrl-letter shortcuts of the keyboard map by user-interface variant.
#pragma once

// Adjusts the current keyboard map's default shortcuts to the variant and
// installs the map.
void ApplyShortcutVariant(int variant);
