/*
 * Finds equal records through a hash table of record indices with linear probing. A find hashes
 * the request, Sync brings the index up to the table by appending records it has not seen, and
 * candidates with the same key go to the pool's equality function. Sync notices a moved, shrunk or
 * different table, but not a record rewritten in place, so such a rewrite must be followed by
 * FormatIndexRekey. When memory is refused the index is dropped and the find walks the table
 * instead.
 */
#include "document/formats/format_index.h"

#include "base/memory/allocator.h"

namespace {

constexpr int32_t kEmptySlot = -1;
constexpr int32_t kRemovedSlot = -2;

}  // namespace

struct FormatIndex {
    const FormatIndexKind* kind;
    const void* records;  // the table the index describes
    int32_t count;
    int32_t keyCapacity;
    uint64_t* keys;  // key of each record
    int32_t wildcardCount;
    int32_t* slots;      // open addressing: record index, kEmptySlot, kRemovedSlot
    uint32_t slotCount;  // a power of two
    uint32_t slotsUsed;  // records and removed marks
};

// FNV-1a with the seed folded into the start value, so a key is built over several fields by
// passing each result as the next seed.
uint64_t FormatKeyBytes(uint64_t seed, const void* bytes, uint32_t count) {
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    uint64_t h = seed ^ 0xcbf29ce484222325ULL;
    for (uint32_t i = 0; i < count; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ULL;
    }
    return h;
}

// Slots are picked from the low bits, so the high bits are folded down first. Results 0 and 1
// become 2 and 3 to stay clear of the reserved keys.
uint64_t FormatKeyFinish(uint64_t key) {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return key < 2 ? key + 2 : key;
}

static const uint8_t* RecordAt(const FormatIndex* x, int32_t i) {
    return static_cast<const uint8_t*>(x->records) + static_cast<uint64_t>(i) * x->kind->recordSize;
}

// Needs at least one slot without a record, or the probe would not end; Place ensures this by
// keeping at least half the slots empty. Reusing a removed mark does not raise slotsUsed, since it
// was already counted.
static void PlaceSlot(FormatIndex* x, int32_t i) {
    uint32_t mask = x->slotCount - 1;
    uint32_t s = static_cast<uint32_t>(x->keys[i]) & mask;
    while (x->slots[s] >= 0) s = (s + 1) & mask;
    if (x->slots[s] == kEmptySlot) ++x->slotsUsed;
    x->slots[s] = i;
}

// The new slots are allocated before the old ones are freed, so a refusal leaves the index as it
// was. Rebuilding from the stored keys also drops all removed marks.
static bool Rehash(FormatIndex* x, uint32_t slotCount) {
    int32_t* slots = static_cast<int32_t*>(MemAlloc(slotCount * sizeof(int32_t)));
    if (!slots) return false;
    MemFree(x->slots);
    x->slots = slots;
    x->slotCount = slotCount;
    x->slotsUsed = 0;
    for (uint32_t s = 0; s < slotCount; ++s) slots[s] = kEmptySlot;
    for (int32_t i = 0; i < x->count; ++i)
        if (x->keys[i] > kFormatWildcard) PlaceSlot(x, i);
    return true;
}

// Must run while keys[i] still holds the old key, because that key tells where the probe starts.
static void Unplace(FormatIndex* x, int32_t i) {
    uint64_t key = x->keys[i];
    if (key == kFormatWildcard) --x->wildcardCount;
    if (key <= kFormatWildcard) return;
    uint32_t mask = x->slotCount - 1;
    for (uint32_t s = static_cast<uint32_t>(key) & mask; x->slots[s] != kEmptySlot; s = (s + 1) & mask) {
        if (x->slots[s] == i) {
            // An empty slot here would cut the probe chain and hide records placed further along
            // it.
            x->slots[s] = kRemovedSlot;
            return;
        }
    }
}

// Adds record i (already counted) under its current key.
static bool Place(FormatIndex* x, int32_t i) {
    uint64_t key = x->kind->keyOf(RecordAt(x, i));
    x->keys[i] = key;
    if (key == kFormatWildcard) ++x->wildcardCount;
    if (key <= kFormatWildcard) return true;
    // With 64 slots the 33rd placement rebuilds: 33 live records need 132 slots, so the size
    // doubles to 256. If removed marks fill the table and only 10 records are live, the size stays
    // 64.
    if ((x->slotsUsed + 1) * 2 > x->slotCount) {
        // Rebuilding places record i too, and leaves the live records under a quarter.
        uint32_t size = x->slotCount;
        while (static_cast<uint32_t>(x->count) * 4 > size) size *= 2;
        return Rehash(x, size);
    }
    PlaceSlot(x, i);
    return true;
}

static bool Append(FormatIndex* x, int32_t newCount) {
    // Capacity doubles from 16, so a count of 17 gives room for 32 keys.
    if (newCount > x->keyCapacity) {
        int32_t capacity = x->keyCapacity ? x->keyCapacity : 16;
        while (capacity < newCount) capacity *= 2;
        void* keys = MemRealloc(x->keys, static_cast<uint32_t>(capacity) * sizeof(uint64_t));
        if (!keys) return false;
        x->keys = static_cast<uint64_t*>(keys);
        x->keyCapacity = capacity;
    }
    while (x->count < newCount) {
        int32_t i = x->count++;
        if (!Place(x, i)) return false;
    }
    return true;
}

void FormatIndexFree(FormatIndex** index) {
    if (!*index) return;
    MemFree((*index)->keys);
    MemFree((*index)->slots);
    MemFree(*index);
    *index = nullptr;
}

// Brings the index up to the table; NULL when memory for it is refused (the
// caller then walks the table).
static FormatIndex* Sync(FormatIndex** index, const FormatIndexKind* kind, const void* records, int32_t count) {
    FormatIndex* x = *index;
    // After a shrink, slots could name records past the end, so the index is built anew. Growth
    // alone is left to Append.
    if (x && (x->kind != kind || x->records != records || x->count > count)) FormatIndexFree(index);
    if (!*index) {
        x = static_cast<FormatIndex*>(MemAlloc(sizeof(FormatIndex)));
        if (!x) return nullptr;
        x->kind = kind;
        x->records = records;
        *index = x;
        if (!Rehash(x, 64)) {
            FormatIndexFree(index);
            return nullptr;
        }
    }
    if (!Append(x, count)) {
        FormatIndexFree(index);
        return nullptr;
    }
    return x;
}

int FormatIndexFind(FormatIndex** index, const FormatIndexKind* kind, const void* records, int32_t count,
                    const void* request) {
    uint64_t key = kind->keyOf(request);
    FormatIndex* x = key > kFormatWildcard ? Sync(index, kind, records, count) : nullptr;
    // A wildcard record may equal a request with another key, which probing would miss, so a
    // single one in the table forces the full walk.
    if (!x || x->wildcardCount > 0) {
        const uint8_t* p = static_cast<const uint8_t*>(records);
        for (int32_t i = 0; i < count; ++i)
            if (kind->equal(p + static_cast<uint64_t>(i) * kind->recordSize, request)) return i;
        return -1;
    }
    int32_t best = -1;
    uint32_t mask = x->slotCount - 1;
    // The probe goes on to an empty slot even after a match, because reused slots can put a higher
    // index ahead of a lower one.
    for (uint32_t s = static_cast<uint32_t>(key) & mask; x->slots[s] != kEmptySlot; s = (s + 1) & mask) {
        int32_t i = x->slots[s];
        if (i < 0 || x->keys[i] != key || (best >= 0 && i > best)) continue;
        if (kind->equal(RecordAt(x, i), request)) best = i;
    }
    return best;
}

void FormatIndexRekey(FormatIndex** index, const void* records, int32_t count, int32_t i) {
    FormatIndex* x = *index;
    if (!x) return;
    if (x->records != records || i >= x->count || x->count > count) {
        FormatIndexFree(index);  // rebuilt on the next find
        return;
    }
    // Unplace comes first since Place overwrites the stored key.
    Unplace(x, i);
    if (!Place(x, i)) FormatIndexFree(index);
}

// Slots hold indices and keys are copies, so only the base pointer changes. Without this call the
// next find would rebuild the whole index.
void FormatIndexMoved(FormatIndex* index, const void* records) {
    if (index) index->records = records;
}
