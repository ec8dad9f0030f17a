// Interim service: key tables and key lookup, until the command bars are built.
// Key tables and key lookup with modifier groups and two-key sequences.
#include "commandbars/key_table.h"

#include <cstring>

#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "commandbars/keyboard_map.h"

namespace {

// A table is one block: eight 4-byte group headers (index of the first entry, then entry count),
// followed by 4-byte entries (key, then command). Entry 3 therefore starts at byte 32 + 4 * 3 =
// 44.
constexpr int kGroupCount = 8;
constexpr uint32_t kHeaderBytes = 4 * kGroupCount;
constexpr uint32_t kEntryBytes = 4;
constexpr int kGrowEntries = 10;

// The prefix remembered by the last lookup; one for all tables.
uint16_t pendingPrefix = 0;

uint8_t* Bytes(KeyTable* t) { return reinterpret_cast<uint8_t*>(t); }
const uint8_t* Bytes(const KeyTable* t) { return reinterpret_cast<const uint8_t*>(t); }

// The three low modifier bits choose the group; higher bits are dropped, so keys differing only
// there share one.
int GroupOf(ModifiedKey key) { return (key >> 8) & 7; }
int GroupFirst(const KeyTable* t, int g) { return GetU16LE(Bytes(t) + 4 * g); }
int GroupCount(const KeyTable* t, int g) { return GetU16LE(Bytes(t) + 4 * g + 2); }
uint8_t* Entry(KeyTable* t, int i) { return Bytes(t) + kHeaderBytes + kEntryBytes * i; }
const uint8_t* Entry(const KeyTable* t, int i) { return Bytes(t) + kHeaderBytes + kEntryBytes * i; }

uint32_t UsedBytes(const KeyTable* t) { return kHeaderBytes + kEntryBytes * CountKeyTableEntries(t); }

bool IsPrefixCommand(uint16_t command) { return command >= kFirstPrefixCommand && command <= kLastPrefixCommand; }

}  // namespace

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

// The copy holds only entries in use, without the spare room of the source.
KeyTable* CopyKeyTable(const KeyTable* table) {
    if (!table) return nullptr;
    uint32_t size = UsedBytes(table);
    auto* copy = static_cast<KeyTable*>(MemAlloc(size));
    if (copy) memcpy(copy, table, size);
    return copy;
}

// Tries three ways in turn: overwrite the key's entry, reuse an entry of the group whose command
// is 0, or insert a new one. Growing may move the block, so the caller must go on with the
// returned pointer; NULL means there was no memory and nothing was bound.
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
    for (int i = first; i < first + count; i++) {
        uint8_t* e = Entry(table, i);
        if (GetU16LE(e + 2) == 0) {
            PutU16LE(e, k);
            PutU16LE(e + 2, command);
            return table;
        }
    }
    int total = CountKeyTableEntries(table);
    // The test is >=, so a block that the new entry would fill exactly grows too: with 9 entries,
    // 32 + 4 * 10 = 72 bytes needed against a size of 72 enlarges it to 32 + 4 * 20 = 112.
    if (kHeaderBytes + kEntryBytes * (total + 1) >= MemSize(table)) {
        auto* grown =
            static_cast<KeyTable*>(MemRealloc(table, kHeaderBytes + kEntryBytes * (total + kGrowEntries + 1)));
        if (!grown) return nullptr;
        table = grown;
    }
    // Groups lie one after another in group order, so a gap at this group's start shifts its
    // entries and those of all later groups. The later first indexes must then rise by one, or
    // their lookups would read the wrong entries.
    memmove(Entry(table, first + 1), Entry(table, first), kEntryBytes * (total - first));
    PutU16LE(Bytes(table) + 4 * g + 2, count + 1);
    for (int later = g + 1; later < kGroupCount; later++)
        PutU16LE(Bytes(table) + 4 * later, GroupFirst(table, later) + 1);
    uint8_t* e = Entry(table, first);
    PutU16LE(e, k);
    PutU16LE(e + 2, command);
    return table;
}

uint16_t LookUpKey(const KeyTable* table, ModifiedKey key) {
    if (pendingPrefix) {
        uint16_t prefix = pendingPrefix;
        // Cleared before resolving, so a prefix lasts for one key only. A key that completes no
        // sequence falls through to the ordinary lookup below.
        pendingPrefix = 0;
        uint16_t command = ResolvePrefixKey(prefix, key);
        if (command) return command;
    }
    int g = GroupOf(key);
    int first = GroupFirst(table, g), count = GroupCount(table, g);
    for (int i = first; i < first + count; i++) {
        const uint8_t* e = Entry(table, i);
        if (e[0] != (key & 0xFF)) continue;
        uint16_t command = GetU16LE(e + 2);
        // Returns 0 just as for an unbound key; PendingPrefixKey tells the two apart.
        if (IsPrefixCommand(command)) {
            pendingPrefix = command;
            return 0;
        }
        return command;
    }
    return 0;
}

uint16_t PendingPrefixKey() { return pendingPrefix; }
