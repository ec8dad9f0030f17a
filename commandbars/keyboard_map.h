// Interim service: the current keyboard map and two-key sequences, until the command bars are built.
// Keyboard maps: the user's named sets of key bindings. One map is current;
// the application key table is built from it.
#pragma once
#include <cstdint>

#include "commandbars/key_table.h"

struct KeyboardMapEntry {
    ModifiedKey key;
    uint16_t secondKey;  // 0 for a single key, else an upper-case letter 'A'..'Z'
    uint16_t command;
};

struct KeyboardMap {
    char* name;
    uint16_t entryCount;
    KeyboardMapEntry* entries;
};

constexpr int kKeyboardMapSlots = 20;

// The user's maps as the application record holds them.
struct KeyboardMapStore {
    uint16_t count;
    KeyboardMap maps[kKeyboardMapSlots];
    int32_t current;  // index of the current map
};

// The current map of the application record's map store, or NULL.
const KeyboardMap* CurrentKeyboardMap();
// The command of the two-key sequence prefix + key among the Ctrl entries
// of a map (first match in map order), or 0.
uint16_t ResolvePrefixInMap(const KeyboardMap* map, uint16_t prefix, ModifiedKey key);
