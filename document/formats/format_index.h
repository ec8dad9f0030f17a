// A hash index beside an interned format table, so that finding an existing
// record does not walk the table. The table stays the truth: the index only
// proposes candidates, each confirmed with the pool's own equality, and the
// first (lowest) equal record wins as in a walk from the start.
#pragma once
#include <cstdint>

struct FormatIndex;

// Keys 0 and 1 are reserved: a record that can never equal another, and a
// record with not-set (wildcard) fields that may equal records of any key.
constexpr uint64_t kFormatNeverEqual = 0;
constexpr uint64_t kFormatWildcard = 1;

struct FormatIndexKind {
    uint32_t recordSize;
    uint64_t (*keyOf)(const void* record);
    int (*equal)(const void* stored, const void* request);
};

// Mixes bytes into a key that avoids the reserved values.
uint64_t FormatKeyBytes(uint64_t seed, const void* bytes, uint32_t count);
uint64_t FormatKeyFinish(uint64_t key);

// The lowest index of a record equal to `request`, or -1. `index` is the
// pool's index pointer; it is built or brought up to date as needed.
int FormatIndexFind(FormatIndex** index, const FormatIndexKind* kind, const void* records, int32_t count,
                    const void* request);
// Record i was rewritten in place (style propagation, reuse of a free slot).
void FormatIndexRekey(FormatIndex** index, const void* records, int32_t count, int32_t i);
// The table moved to `records` with its old contents (growth by one record).
void FormatIndexMoved(FormatIndex* index, const void* records);
void FormatIndexFree(FormatIndex** index);
