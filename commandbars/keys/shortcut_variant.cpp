// The menu keys of the interface variants.
#include "commandbars/keys/shortcut_variant.h"

#include "commandbars/keys/keyboard_map.h"
#include "resources/resource_ids.h"

namespace {

// One row gives a menu command its key in both languages; ApplyShortcutVariant picks the english
// column for variant 2 and the german one for 0 and 1.
struct MenuKey {
    uint16_t command;
    ModifiedKey german;   // variants 0 and 1
    ModifiedKey english;  // variant 2
};

// Entries are found by command, not by key, because the same key can open different menus in the
// two columns: Alt+F is Format in the German set and File in the English one.
constexpr MenuKey kMenuKeys[] = {
    {kCommandFileMenu, kKeyAlt | 'D', kKeyAlt | 'F'},   {kCommandEditMenu, kKeyAlt | 'B', kKeyAlt | 'E'},
    {kCommandViewMenu, kKeyAlt | 'A', kKeyAlt | 'V'},   {kCommandFormatMenu, kKeyAlt | 'F', kKeyAlt | 'R'},
    {kCommandInsertMenu, kKeyAlt | 'E', kKeyAlt | 'I'}, {kCommandObjectsMenu, kKeyAlt | 'O', kKeyAlt | 'O'},
    {kCommandTableMenu, kKeyAlt | 'T', kKeyAlt | 'T'},  {kCommandToolsMenu, kKeyAlt | 'W', kKeyAlt | 'X'},
    {kCommandWindowMenu, kKeyAlt | 'N', kKeyAlt | 'W'}, {kCommandHelpMenu, kKeyAlt | 'H', kKeyAlt | 'H'},
};

}  // namespace

void ApplyShortcutVariant(int variant) {
    KeyboardMapStore* maps = TheKeyboardMaps();
    // Stored ahead of the early return, so the choice is kept even while no map is loaded.
    maps->variant = variant;
    // Before the maps are loaded there is nothing to re-key.
    if (maps->count == 0) return;
    if (variant >= 0 && variant <= 2 && maps->current >= 0 && maps->current < maps->count) {
        KeyboardMap& map = maps->maps[maps->current];
        // The scan covers the whole map, so a command bound more than once gets the new key in
        // each of its entries; secondKey stays as it was.
        for (int i = 0; i < map.entryCount; i++)
            for (const MenuKey& k : kMenuKeys)
                if (map.entries[i].command == k.command) map.entries[i].key = variant == 2 ? k.english : k.german;
    }
    RebuildAppKeyTable();
}
