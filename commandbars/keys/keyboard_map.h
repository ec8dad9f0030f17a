// Keyboard maps: the user's named sets of key bindings, kept in the maps
// file of the program folder. One map is current; the application key table
// is built from it.
#pragma once
#include <cstdint>

#include "commandbars/keys/key_table.h"

struct Document;

// The menu bar's Window menu: its key stays in the maps, though no menu entry names it.
constexpr uint16_t kCommandWindowMenu = 7771;
// The document frame's own Close, which no menu entry names either.
constexpr uint16_t kCommandCloseDocumentWindow = 5602;

struct KeyboardMapEntry {
    ModifiedKey key;
    uint16_t secondKey;  // 0 for a single key, else an upper-case letter 'A'..'Z'
    uint16_t command;
};

struct KeyboardMap {
    char* name;  // owned
    uint16_t entryCount;
    KeyboardMapEntry* entries;  // owned
};

constexpr int kKeyboardMapSlots = 20;
// Slot 19 holds the copy the key assignment dialog restores on Cancel.
constexpr int kScratchMapSlot = 19;
constexpr int kMaxKeyboardMaps = 19;
constexpr int kMapNameSize = 40;

// The user's maps as the application record holds them.
struct KeyboardMapStore {
    uint16_t count;
    KeyboardMap maps[kKeyboardMapSlots];
    int32_t current;  // index of the current map
    int32_t variant;  // user-interface variant of the resource file
};

// The store of the application record (made on first use).
KeyboardMapStore* TheKeyboardMaps();
// The current map, or NULL.
const KeyboardMap* CurrentKeyboardMap();
// The command of the two-key sequence prefix + key among a map's entries
// (first match in map order), or 0.
uint16_t ResolvePrefixInMap(const KeyboardMap* map, uint16_t prefix, ModifiedKey key, ModifiedKey prefixModifiers);

// Start-up: the current map from the settings, the maps from the file, and
// the application key table built from the current map (the application
// record's, which it keeps).
KeyTable* SetUpKeyboard();
int LoadKeyboardMaps();
// Writes every map to the maps file through a temporary file that replaces
// the old one only when complete; 0 when it cannot be written.
int SaveKeyboardMaps();
int BuildDefaultKeyboardMap(int slot);
void CopyKeyboardMap(int target, int source);
void DeleteKeyboardMap(int slot);
// Frees every map (shut-down).
void FreeKeyboardMaps();
int IsKeyInCurrentMap(ModifiedKey key, uint16_t secondKey);
// A tab, a blank and the shortcut text of the command's first key in the
// current map into out (kShortcutTextSize + 2 bytes); empty when none.
char* GetCommandKeyText(uint16_t command, char* out);
constexpr int kCommandKeyTextSize = 66;
// What the key does in the map of the slot, into out (128 bytes).
int DescribeKeyBinding(Document* document, ModifiedKey key, uint16_t secondKey, int slot, char* out);
constexpr int kKeyDescriptionSize = 128;
