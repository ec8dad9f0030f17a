// The menu keys of the interface variants.
#include "commandbars/keys/shortcut_variant.h"

#include "commandbars/keys/keyboard_map.h"

namespace {

struct MenuKey {
    uint16_t command;
    ModifiedKey german;   // variants 0 and 1
    ModifiedKey english;  // variant 2
};

constexpr MenuKey kMenuKeys[] = {
    {7763, kKeyAlt | 'D', kKeyAlt | 'F'}, {7764, kKeyAlt | 'B', kKeyAlt | 'E'}, {7765, kKeyAlt | 'A', kKeyAlt | 'V'},
    {7766, kKeyAlt | 'F', kKeyAlt | 'R'}, {7767, kKeyAlt | 'E', kKeyAlt | 'I'}, {7768, kKeyAlt | 'O', kKeyAlt | 'O'},
    {7769, kKeyAlt | 'T', kKeyAlt | 'T'}, {7770, kKeyAlt | 'W', kKeyAlt | 'X'}, {7771, kKeyAlt | 'N', kKeyAlt | 'W'},
    {7772, kKeyAlt | 'H', kKeyAlt | 'H'},
};

}  // namespace

void ApplyShortcutVariant(int variant) {
    KeyboardMapStore* maps = TheKeyboardMaps();
    maps->variant = variant;
    // Before the maps are loaded there is nothing to re-key.
    if (maps->count == 0) return;
    if (variant >= 0 && variant <= 2 && maps->current >= 0 && maps->current < maps->count) {
        KeyboardMap& map = maps->maps[maps->current];
        for (int i = 0; i < map.entryCount; i++)
            for (const MenuKey& k : kMenuKeys)
                if (map.entries[i].command == k.command) map.entries[i].key = variant == 2 ? k.english : k.german;
    }
    RebuildAppKeyTable();
}
