// The built-in tables of keyboard maps 0 and 1.
#pragma once
#include "commandbars/keys/keyboard_map.h"

// The entries of built-in map 0 or 1 and their count.
const KeyboardMapEntry* DefaultKeyboardMapEntries(int slot, int* count);
