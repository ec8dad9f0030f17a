// Key tables and key lookup with modifier groups and two-key sequences.
#include "commandbars/keys/key_table.h"

#include <cstring>

#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "commandbars/command_bar_record.h"
#include "commandbars/keys/keyboard_map.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/new_document_defaults.h"
#include "document/model/view_list.h"
#include "platform/windows/message_loop.h"

namespace {

// The layout is eight group headers of first index and count, then the entries of all groups
// packed in group order. Each index counts entries from the end of the headers, not bytes.
constexpr int kGroupCount = 8;
constexpr uint32_t kHeaderBytes = 4 * kGroupCount;
constexpr uint32_t kEntryBytes = 4;
constexpr int kGrowEntries = 10;

// The prefix remembered by the last lookup, one for all tables, with the
// modifiers of the key that armed it.
uint16_t pendingPrefix = 0;
// Kept beside the prefix because the prefix command encodes only the letter: Ctrl+K and Alt+K
// would both give 1235 + 75 = 1310.
ModifiedKey pendingModifiers = 0;

constexpr uint16_t kPrefixBase = 1235;
constexpr ModifiedKey kSkippedKey = 0x645;  // Ctrl+Alt+E with command 6036 never reaches a table
constexpr uint16_t kSkippedCommand = 6036;

uint8_t* Bytes(KeyTable* t) { return reinterpret_cast<uint8_t*>(t); }
const uint8_t* Bytes(const KeyTable* t) { return reinterpret_cast<const uint8_t*>(t); }

// For Ctrl+Alt+E, 0x645, this gives group 6.
int GroupOf(ModifiedKey key) { return (key >> 8) & 7; }
int GroupFirst(const KeyTable* t, int g) { return GetU16LE(Bytes(t) + 4 * g); }
int GroupCount(const KeyTable* t, int g) { return GetU16LE(Bytes(t) + 4 * g + 2); }
uint8_t* Entry(KeyTable* t, int i) { return Bytes(t) + kHeaderBytes + kEntryBytes * i; }
const uint8_t* Entry(const KeyTable* t, int i) { return Bytes(t) + kHeaderBytes + kEntryBytes * i; }

uint32_t UsedBytes(const KeyTable* t) { return kHeaderBytes + kEntryBytes * CountKeyTableEntries(t); }

bool IsPrefixCommand(uint16_t command) { return command >= kFirstPrefixCommand && command <= kLastPrefixCommand; }

}  // namespace

// The count sets the room only; no header is filled in here, and SetKeyBinding reads the headers
// as it finds them.
KeyTable* AllocKeyTable(int entryCount) {
    if (entryCount < 0) return nullptr;
    return static_cast<KeyTable*>(MemAlloc(kHeaderBytes + kEntryBytes * static_cast<uint32_t>(entryCount)));
}

void FreeKeyTable(KeyTable* table) {
    if (table) MemFree(table);
}

int CountKeyTableEntries(const KeyTable* table) {
    int total = 0;
    for (int g = 0; g < kGroupCount; g++) total += GroupCount(table, g);
    return total;
}

// Sized by the entries in use, so spare room is not carried over and a later insertion may have to
// grow the copy.
KeyTable* CopyKeyTable(const KeyTable* table) {
    if (!table) return nullptr;
    uint32_t size = UsedBytes(table);
    auto* copy = static_cast<KeyTable*>(MemAlloc(size));
    if (copy) memcpy(copy, table, size);
    return copy;
}

// The returned table replaces the one passed in, which may have moved while growing. On NULL the
// binding was not made, and BuildKeyTable still frees the table it passed.
KeyTable* SetKeyBinding(KeyTable* table, ModifiedKey key, uint16_t command) {
    int g = GroupOf(key);
    uint8_t k = key & 0xFF;
    int first = GroupFirst(table, g), count = GroupCount(table, g);
    for (int i = first; i < first + count; i++) {
        uint8_t* e = Entry(table, i);
        if (GetU16LE(e) == k) {
            PutU16LE(e + 2, command);
            return table;
        }
    }
    // An entry with command 0 counts as vacant and is taken over by the new key, which saves an
    // insertion.
    for (int i = first; i < first + count; i++) {
        uint8_t* e = Entry(table, i);
        if (GetU16LE(e + 2) == 0) {
            PutU16LE(e, k);
            PutU16LE(e + 2, command);
            return table;
        }
    }
    int total = CountKeyTableEntries(table);
    // Adds room for several entries at once, so that filling a table from a map does not
    // reallocate for each key.
    if (kHeaderBytes + kEntryBytes * (total + 1) >= MemSize(table)) {
        auto* grown =
            static_cast<KeyTable*>(MemRealloc(table, kHeaderBytes + kEntryBytes * (total + kGrowEntries + 1)));
        if (!grown) return nullptr;
        table = grown;
    }
    // With two entries in group 0 and one in group 2, an insertion into group 1 has first = 2 and
    // total = 3: entry 2 moves to 3, and the first index of group 2 goes from 2 to 3. The total
    // must be the one counted before the header changes.
    memmove(Entry(table, first + 1), Entry(table, first), kEntryBytes * (total - first));
    PutU16LE(Bytes(table) + 4 * g + 2, count + 1);
    for (int later = g + 1; later < kGroupCount; later++)
        PutU16LE(Bytes(table) + 4 * later, GroupFirst(table, later) + 1);
    uint8_t* e = Entry(table, first);
    PutU16LE(e, k);
    PutU16LE(e + 2, command);
    return table;
}

// Works as a two-step state machine. A prefix command is remembered and reported as 0; the next
// call looks for the sequence in the current keyboard map, not in the table. If none matches, that
// key is looked up on its own and may arm a new prefix.
uint16_t LookUpKey(const KeyTable* table, ModifiedKey key) {
    if (pendingPrefix) {
        uint16_t prefix = pendingPrefix;
        pendingPrefix = 0;
        uint16_t command = ResolvePrefixInMap(CurrentKeyboardMap(), prefix, key, pendingModifiers);
        if (command) return command;
    }
    const uint16_t command = KeyTableCommand(table, key);
    if (IsPrefixCommand(command)) {
        pendingPrefix = command;
        pendingModifiers = key & 0xFF00;
        return 0;
    }
    return command;
}

// Leaves the pending prefix alone and returns prefix commands as they are, so a caller can query a
// binding without disturbing a sequence.
uint16_t KeyTableCommand(const KeyTable* table, ModifiedKey key) {
    if (!table) return 0;
    int g = GroupOf(key);
    int first = GroupFirst(table, g), count = GroupCount(table, g);
    for (int i = first; i < first + count; i++) {
        const uint8_t* e = Entry(table, i);
        if (e[0] == (key & 0xFF)) return GetU16LE(e + 2);
    }
    return 0;
}

uint16_t PendingPrefixKey() { return pendingPrefix; }

// Assumes a sequence begun with Ctrl alone; LookUpKey passes the modifiers actually used.
uint16_t ResolvePrefixKey(uint16_t prefix, ModifiedKey key) {
    return ResolvePrefixInMap(CurrentKeyboardMap(), prefix, key, kKeyCtrl);
}

uint16_t ResolvePrefixInMap(const KeyboardMap* map, uint16_t prefix, ModifiedKey key, ModifiedKey prefixModifiers) {
    if (!map || !map->entries) return 0;
    const int pressedUpper = CharToUpper(key & 0xFF);
    for (int i = 0; i < map->entryCount; i++) {
        const KeyboardMapEntry& e = map->entries[i];
        // A sequence begins with the modifiers of the key that armed the
        // prefix, so that an Alt or Shift sequence completes like a Ctrl one.
        if ((e.key & 0xFF00) != prefixModifiers || e.secondKey < 'A' || e.secondKey > 'Z') continue;
        const int first = e.key & 0xFF;
        if (first < 'A' || first > 'Z' || kPrefixBase + first != prefix) continue;
        // The second key matches by its upper-cased low byte, whatever modifiers are held, or as a
        // whole value equal to its letter command: for B, 1235 + 66 = 1301. The first match in map
        // order wins.
        if (pressedUpper == e.secondKey || key == kPrefixBase + e.secondKey) return e.command;
    }
    return 0;
}

KeyTable* BuildKeyTable(int mapIndex) {
    const KeyboardMapStore* maps = TheCommandBarRecord()->keyboardMaps;
    KeyTable* table = AllocKeyTable(kGrowEntries);
    // A missing map store or an index out of range yields the table without bindings; NULL is left
    // for lack of memory.
    if (!table || !maps || mapIndex < 0 || mapIndex >= maps->count) return table;
    const KeyboardMap& map = maps->maps[mapIndex];
    for (int i = 0; i < map.entryCount; i++) {
        const KeyboardMapEntry& e = map.entries[i];
        if (e.key == kSkippedKey && e.command == kSkippedCommand) continue;
        // All sequences sharing a first key collapse into one entry holding the prefix command,
        // since SetKeyBinding overwrites equal keys. For the same reason, the last of several map
        // entries for one key wins.
        const uint16_t command = e.secondKey ? static_cast<uint16_t>(kPrefixBase + (e.key & 0xFF)) : e.command;
        KeyTable* grown = SetKeyBinding(table, e.key, command);
        if (!grown) {
            FreeKeyTable(table);
            return nullptr;
        }
        table = grown;
    }
    return table;
}

// A table the message loop uses is replaced there before it is freed.
void ReplaceKeyTable(KeyTable*& slot, KeyTable* replacement) {
    CommandBarRecord* bars = TheCommandBarRecord();
    KeyTable* old = slot;
    slot = replacement;
    if (bars->activeKeyTable == old) bars->activeKeyTable = replacement;
    // The loop's table can only be learnt by setting a new one, which hands back the previous. If
    // that was not the old table, it is put back at once. Freeing comes last, when neither the
    // record nor the loop refers to the old table.
    const KeyTable* looped = SetLoopKeyTable(replacement);
    if (looped != old) SetLoopKeyTable(looped);
    FreeKeyTable(old);
}

int RebuildAppKeyTable() {
    const KeyboardMapStore* maps = TheCommandBarRecord()->keyboardMaps;
    // Built before anything is replaced, so a failure returns 0 with all tables still in place.
    KeyTable* table = BuildKeyTable(maps ? maps->current : 0);
    if (!table) return 0;
    ReplaceKeyTable(TheNewDocumentDefaults()->defaultKeyTable, table);
    // Each document starts again from a copy of the new table; a document
    // whose copy cannot be made keeps its old table.
    for (DocumentView* view = ViewListHead(); view; view = view->nextView) {
        Document* document = view->document;
        // A document can appear in the list once per view; acting on its first view only replaces
        // its table once.
        if (!document || view != document->firstView) continue;
        if (KeyTable* copy = CopyKeyTable(table)) ReplaceKeyTable(document->keyTable, copy);
    }
    return 1;
}
