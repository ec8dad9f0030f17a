// Interim service: the current keyboard map and two-key sequences, until the command bars are built.
// The current keyboard map and the completion of two-key sequences.
#include "commandbars/keyboard_map.h"

#include "base/text/strings.h"
#include "shell/app_record.h"

namespace {

constexpr uint16_t kPrefixBase = 1235;

uint16_t LetterCommand(int letter) { return letter >= 'A' && letter <= 'Z' ? kPrefixBase + letter : 0; }

}  // namespace

const KeyboardMap* CurrentKeyboardMap() {
    const KeyboardMapStore* store = TheAppRecord()->keyboardMaps;
    if (!store) return nullptr;
    int index = store->current;
    if (index < 0 || index >= store->count || index >= kKeyboardMapSlots) return nullptr;
    return &store->maps[index];
}

uint16_t ResolvePrefixInMap(const KeyboardMap* map, uint16_t prefix, ModifiedKey key) {
    if (!map || !map->entries) return 0;
    int pressedUpper = CharToUpper(key & 0xFF);
    for (int i = 0; i < map->entryCount; i++) {
        const KeyboardMapEntry& e = map->entries[i];
        if (!(e.key & kKeyCtrl) || e.secondKey == 0) continue;
        if (LetterCommand(e.key & 0xFF) != prefix) continue;
        uint16_t second = LetterCommand(e.secondKey);
        if (pressedUpper == e.secondKey || (second != 0 && key == second)) return e.command;
    }
    return 0;
}

uint16_t ResolvePrefixKey(uint16_t prefix, ModifiedKey key) {
    return ResolvePrefixInMap(CurrentKeyboardMap(), prefix, key);
}
