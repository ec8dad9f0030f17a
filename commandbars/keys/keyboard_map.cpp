// The keyboard maps: the store, the maps file, the default maps, the
// re-keying of the menu keys by interface variant, and the texts that
// describe keys and commands' keys.
#include "commandbars/keys/keyboard_map.h"

#include <algorithm>
#include <cstring>

#include "base/files/file_stream.h"
#include "base/files/little_endian.h"
#include "base/files/safe_save.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/settings/profile_store.h"
#include "base/settings/program_files.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "commandbars/command_bar_record.h"
#include "commandbars/command_catalogue.h"
#include "commandbars/keys/default_keyboard_maps.h"
#include "commandbars/keys/shortcut_variant.h"
#include "dialogs/shortcut_field.h"
#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/new_document_defaults.h"
#include "resources/resource_ids.h"

namespace {

// Key, second key and command, two bytes each.
constexpr int kEntryBytes = 6;
constexpr uint16_t kSequenceBegins = 9999;  // the pseudo command of a key that begins a sequence
constexpr int kMapNameReadSize = 50;

KeyboardMapStore store;

// Each slot owns its name and its entries. Resetting the slot drops the freed pointers, so it can
// be freed again or filled anew.
void FreeSlot(KeyboardMap& map) {
    MemFree(map.name);
    MemFree(map.entries);
    map = KeyboardMap{};
}

void MapsFilePath(char* out, uint32_t size) { FormatText(out, size, "%s.%s", SettingsFileBase(0), "kyt"); }

// Second keys are compared only when both are set.
bool SecondKeysMatch(uint16_t a, uint16_t b) { return a == 0 || b == 0 || a == b; }

// Reads the maps of an open file into the store; false when the file holds
// no map or is cut short (the store is then left empty).
bool ReadMaps(FileStream* file) {
    // The file is little-endian: a u16 map count, then for each map a name field of kMapNameSize
    // bytes, a u16 entry count and that many 6-byte entries.
    uint8_t word[2];
    if (FileRead(word, 1, 2, file) != 2) return false;
    int count = GetU16LE(word);
    if (count == 0) return false;
    // The store keeps one slot for the key assignment dialog: further maps
    // of a file are left out.
    if (count > kMaxKeyboardMaps) count = kMaxKeyboardMaps;
    for (int i = 0; i < count; i++) {
        uint8_t head[kMapNameSize + 2];
        if (FileRead(head, 1, sizeof head, file) != static_cast<int32_t>(sizeof head)) return false;
        // One byte longer than the field and zeroed, so the name is terminated even when the field
        // is full.
        char name[kMapNameSize + 1] = {};
        std::memcpy(name, head, kMapNameSize);
        const int entries = GetU16LE(head + kMapNameSize);
        KeyboardMap& map = store.maps[i];
        map.name = StrDup(name);
        // The extra entry keeps the size above zero for a map without bindings, so a null result
        // here means out of memory.
        map.entries = static_cast<KeyboardMapEntry*>(MemAlloc(sizeof(KeyboardMapEntry) * (entries + 1)));
        if (!map.name || !map.entries) return false;
        for (int e = 0; e < entries; e++) {
            uint8_t bytes[kEntryBytes];
            if (FileRead(bytes, 1, kEntryBytes, file) != kEntryBytes) return false;
            map.entries[e] = {GetU16LE(bytes), GetU16LE(bytes + 2), GetU16LE(bytes + 4)};
        }
        map.entryCount = static_cast<uint16_t>(entries);
        // A map is counted only once it has been read completely. On an early return the blocks of
        // an unfinished map stay in its slot, where LoadKeyboardMaps frees them.
        store.count = static_cast<uint16_t>(i + 1);
    }
    return true;
}

// Writes the layout ReadMaps expects. Only counted maps are written, so the scratch copy does not
// reach the file.
bool WriteMaps(FileStream* file) {
    uint8_t word[2];
    PutU16LE(word, store.count);
    if (FileWrite(word, 1, 2, file) != 2) return false;
    for (int i = 0; i < store.count; i++) {
        const KeyboardMap& map = store.maps[i];
        uint8_t head[kMapNameSize + 2] = {};
        // The name is cut to leave at least one zero byte in the field; a missing name becomes an
        // empty one.
        if (map.name) std::memcpy(head, map.name, std::min<size_t>(std::strlen(map.name), kMapNameSize - 1));
        PutU16LE(head + kMapNameSize, map.entryCount);
        if (FileWrite(head, 1, sizeof head, file) != static_cast<int32_t>(sizeof head)) return false;
        for (int e = 0; e < map.entryCount; e++) {
            uint8_t bytes[kEntryBytes];
            PutU16LE(bytes, map.entries[e].key);
            PutU16LE(bytes + 2, map.entries[e].secondKey);
            PutU16LE(bytes + 4, map.entries[e].command);
            if (FileWrite(bytes, 1, kEntryBytes, file) != kEntryBytes) return false;
        }
    }
    return true;
}

// The style of the document whose shortcut is the key, as "prefix name".
bool DescribeStyleShortcut(const Document* document, ModifiedKey key, char* out) {
    // Character styles are searched first, so a key used by both kinds of style is described as
    // the character style's.
    for (int i = 0; i < document->charStyles.count; i++) {
        const CharStyle& s = document->charStyles.records[i];
        if ((s.flags & 0x6000) == 0 && s.shortcut == key) {
            char prefix[40];
            LoadResString(nullptr, kTextCharacterStylePrefix, prefix, sizeof prefix);
            FormatText(out, kKeyDescriptionSize, "%s%s", prefix, s.name);
            return true;
        }
    }
    for (int i = 0; i < document->paraStyles.count; i++) {
        const ParaStyle& s = document->paraStyles.records[i];
        if ((s.flags & 0x2000) == 0 && s.shortcut == key) {
            char prefix[40];
            LoadResString(nullptr, kTextParagraphStylePrefix, prefix, sizeof prefix);
            FormatText(out, kKeyDescriptionSize, "%s%s", prefix, s.name);
            return true;
        }
    }
    return false;
}

}  // namespace

// Also enters the store in the command bar record. CurrentKeyboardMap reads it from there and
// returns null until this function has run once.
KeyboardMapStore* TheKeyboardMaps() {
    TheCommandBarRecord()->keyboardMaps = &store;
    return &store;
}

// Null when no store is registered or the current number fits no counted map; callers then behave
// as if no key were bound.
const KeyboardMap* CurrentKeyboardMap() {
    const KeyboardMapStore* maps = TheCommandBarRecord()->keyboardMaps;
    if (!maps) return nullptr;
    int index = maps->current;
    if (index < 0 || index >= maps->count || index >= kKeyboardMapSlots) return nullptr;
    return &maps->maps[index];
}

KeyTable* SetUpKeyboard() {
    KeyboardMapStore* maps = TheKeyboardMaps();
    maps->current =
        ProfileGetInt(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyCurrentKeyboardMap), 0);
    LoadKeyboardMaps();
    // The number from the profile can be checked only now, because the map count is known only
    // after loading. An unusable one falls back to map 0, before the key table is built from it.
    if (maps->current < 0 || maps->current >= maps->count) maps->current = 0;
    RebuildAppKeyTable();
    return TheNewDocumentDefaults()->defaultKeyTable;
}

// Replaces the whole store, the scratch slot included, so pointers to maps or entries taken
// earlier are no longer valid. It returns 1 in either case, since the defaults stand in when the
// file cannot be used.
int LoadKeyboardMaps() {
    KeyboardMapStore* maps = TheKeyboardMaps();
    for (KeyboardMap& map : maps->maps) FreeSlot(map);
    maps->count = 0;
    char path[300];
    MapsFilePath(path, sizeof path);
    FileStream* file = OpenStream(path, "rb");
    bool read = file && ReadMaps(file);
    if (file) FileClose(file);
    if (read) {
        if (maps->current >= maps->count) maps->current = 0;
        ApplyShortcutVariant(maps->variant);
        return 1;
    }
    // No file, an empty one or a damaged one: the two defaults.
    for (KeyboardMap& map : maps->maps) FreeSlot(map);
    BuildDefaultKeyboardMap(0);
    maps->count = 1;
    BuildDefaultKeyboardMap(1);
    maps->count = 2;
    return 1;
}

int SaveKeyboardMaps() {
    char path[300];
    MapsFilePath(path, sizeof path);
    SaveTarget target;
    FileStream* file = BeginSave(&target, path);
    if (!file) return 0;
    // A write that fails part way abandons the save, so an incomplete file is not committed.
    if (!WriteMaps(file)) {
        AbandonSave(&target);
        return 0;
    }
    return CommitSave(&target);
}

// For slots 0 and 1 the map is emptied and refilled from the built-in entries; another slot keeps
// its contents. The shortcut variant is applied in both cases.
int BuildDefaultKeyboardMap(int slot) {
    KeyboardMapStore* maps = TheKeyboardMaps();
    if (slot == 0 || slot == 1) {
        KeyboardMap& map = maps->maps[slot];
        FreeSlot(map);
        char name[kMapNameReadSize];
        LoadResString(nullptr, slot == 0 ? kTextKeyboardMapStandard : kTextKeyboardMapSequences, name, sizeof name);
        int count = 0;
        const KeyboardMapEntry* entries = DefaultKeyboardMapEntries(slot, &count);
        map.name = StrDup(name);
        map.entries = static_cast<KeyboardMapEntry*>(MemAlloc(sizeof(KeyboardMapEntry) * count));
        if (map.entries) {
            // The defaults are copied into a block of the map's own, because AssignKeyInMap
            // reallocates the entries and FreeSlot frees them. If the allocation fails, the count
            // stays 0 from FreeSlot.
            std::memcpy(map.entries, entries, sizeof(KeyboardMapEntry) * count);
            map.entryCount = static_cast<uint16_t>(count);
        }
    }
    ApplyShortcutVariant(maps->variant);
    return 1;
}

// Makes a deep copy, name included, and leaves the map count alone; a caller that adds a map
// raises it itself. Equal slots are refused because freeing the target would destroy the source.
void CopyKeyboardMap(int target, int source) {
    if (source < 0 || source >= kKeyboardMapSlots || target < 0 || target >= kKeyboardMapSlots || target == source)
        return;
    KeyboardMap& to = store.maps[target];
    const KeyboardMap& from = store.maps[source];
    FreeSlot(to);
    to.name = StrDup(from.name);
    if (from.entryCount) {
        to.entries = static_cast<KeyboardMapEntry*>(MemAlloc(sizeof(KeyboardMapEntry) * from.entryCount));
        if (to.entries) {
            std::memcpy(to.entries, from.entries, sizeof(KeyboardMapEntry) * from.entryCount);
            // Set only once the block exists, so a failed allocation leaves a map without bindings
            // and not a count with no entries behind it.
            to.entryCount = from.entryCount;
        }
    }
}

// A slot past the counted maps is only freed. The current map number is not adjusted here, so a
// caller that deletes a counted map has to see to it.
void DeleteKeyboardMap(int slot) {
    if (slot < 0 || slot >= kKeyboardMapSlots) return;
    FreeSlot(store.maps[slot]);
    if (slot >= store.count) return;
    // Moving a map hands its pointers to the slot below, so the last slot is blanked and not
    // freed. With 4 maps, deleting slot 1 moves 2 to 1 and 3 to 2, blanks 3 and leaves a count of
    // 3.
    for (int i = slot; i + 1 < store.count; i++) store.maps[i] = store.maps[i + 1];
    store.maps[store.count - 1] = KeyboardMap{};
    store.count--;
}

void FreeKeyboardMaps() {
    for (KeyboardMap& map : store.maps) FreeSlot(map);
    store.count = 0;
}

// With a second key of 0 this also finds a key that only begins sequences.
int IsKeyInCurrentMap(ModifiedKey key, uint16_t secondKey) {
    const KeyboardMap* map = CurrentKeyboardMap();
    if (!map) return 0;
    for (int i = 0; i < map->entryCount; i++)
        if (map->entries[i].key == key && SecondKeysMatch(map->entries[i].secondKey, secondKey)) return 1;
    return 0;
}

// Uses the command's first binding in map order. AssignKeyInMap appends, so an older binding stays
// the one shown when another is added. The text stays empty if there is none; out must hold
// kCommandKeyTextSize bytes.
char* GetCommandKeyText(uint16_t command, char* out) {
    out[0] = 0;
    const KeyboardMap* map = CurrentKeyboardMap();
    if (!map) return out;
    for (int i = 0; i < map->entryCount; i++) {
        if (map->entries[i].command != command) continue;
        char text[kShortcutTextSize];
        FormatShortcutText(map->entries[i].key, map->entries[i].secondKey, text);
        FormatText(out, kCommandKeyTextSize, "\t %s", text);
        break;
    }
    return out;
}

// Finds the first fitting binding in the slot, but a style of the document with this shortcut
// takes precedence over it. The result is 0 only when the bound command is not in the catalogue;
// an unbound key gives 1 and an empty text.
int DescribeKeyBinding(Document* document, ModifiedKey key, uint16_t secondKey, int slot, char* out) {
    out[0] = 0;
    int command = -1;
    if (slot >= 0 && slot < kKeyboardMapSlots) {
        const KeyboardMap& map = store.maps[slot];
        for (int i = 0; i < map.entryCount; i++) {
            const KeyboardMapEntry& e = map.entries[i];
            if (e.key != key) continue;
            // kNoSecondKey asks for the key on its own and skips entries that belong to a
            // sequence. Other values use the usual match, in which 0 fits everything.
            if (secondKey == kNoSecondKey ? (e.secondKey != 0 && e.secondKey != kNoSecondKey)
                                          : !SecondKeysMatch(e.secondKey, secondKey))
                continue;
            // For an entry (600, 65), asking with second key 0 reports the beginning of a
            // sequence, asking with 65 reports its command, and asking with 66 finds nothing.
            command = secondKey == 0 && e.secondKey != 0 ? kSequenceBegins : e.command;
            break;
        }
    }
    if (key != 0 && document && DescribeStyleShortcut(document, key, out)) return 1;
    if (command < 0) return 1;
    int index = CatalogueIndexOfCommand(command);
    // The pseudo command passes through the same catalogue lookup as real ones; its text depends
    // on 9999 having no catalogue entry.
    if (index < 0) {
        LoadResString(nullptr, command == kSequenceBegins ? kTextKeyBeginsSequence : kTextKeyNotAssigned, out,
                      kKeyDescriptionSize);
        return 0;
    }
    char category[40], name[80];
    LoadResString(nullptr, CatalogueCategories()[CatalogueCategory(index)].name, category, sizeof category);
    LoadResStringEx(nullptr, static_cast<uint32_t>(command), name, sizeof name, 1);
    FormatText(out, kKeyDescriptionSize, "%s - %s", category, name);
    return 1;
}
