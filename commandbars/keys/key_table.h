// Key tables: which command a key press (with its modifiers) runs.
#pragma once
#include <cstdint>

#include "platform/windows/modified_key.h"

// Commands 1300..1325 bound to a key make it the first key of a two-key
// sequence (1235 + the letter code).
constexpr uint16_t kFirstPrefixCommand = 1300;
constexpr uint16_t kLastPrefixCommand = 1325;

// One allocated block, little-endian byte pairs: 8 group records (u16 first
// entry, u16 count), one per modifier group (key >> 8) & 7, then entries of
// 4 bytes (virtual key, 0, u16 command). Spare room may follow the entries.
// A distinct type so that a key table is never taken for other bytes; only
// key_table.cpp reads its bytes.
struct KeyTable;

KeyTable* AllocKeyTable(int entryCount);
void FreeKeyTable(KeyTable* table);
int CountKeyTableEntries(const KeyTable* table);
// A block of exactly the used size; NULL for NULL or out of memory.
KeyTable* CopyKeyTable(const KeyTable* table);
// The table, possibly moved; NULL when it had to grow and could not (the old
// block is then unchanged and still the caller's).
KeyTable* SetKeyBinding(KeyTable* table, ModifiedKey key, uint16_t command);
// The command bound to the key, or 0. A prefix key is remembered as pending
// (result 0) and the next lookup first tries to complete its sequence.
uint16_t LookUpKey(const KeyTable* table, ModifiedKey key);
// The command bound to the key, a prefix command too, without remembering
// anything for the next lookup; 0 when unbound.
uint16_t KeyTableCommand(const KeyTable* table, ModifiedKey key);
// The command of the two-key sequence prefix + key in the current keyboard
// map, or 0.
uint16_t ResolvePrefixKey(uint16_t prefix, ModifiedKey key);
// The prefix a lookup left pending (0 for none).
uint16_t PendingPrefixKey();
// A new table of the map in the slot; NULL when out of memory.
KeyTable* BuildKeyTable(int mapIndex);
// The application's table rebuilt from the current map, and every
// document's table from it; a replaced table is uninstalled before it is freed.
int RebuildAppKeyTable();
// Frees a table; when it is installed, the replacement is installed in its place.
void ReplaceKeyTable(KeyTable*& slot, KeyTable* replacement);
