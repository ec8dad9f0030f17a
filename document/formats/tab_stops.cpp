/*
 * Keeps each document's table of distinct tab-stop sets and edits working copies of them. An edit
 * runs from TabSetCopy through MergeTabStop to FindOrAddTabSet, which returns the index of an
 * equal set or stores a new one; ApplyTabEdits takes this whole path. A working copy is a single
 * heap block, while a stored set has its entry in the heap table and its stops in the document's
 * format pool.
 */
#include "document/formats/tab_stops.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "document/formats/format_table.h"
#include "document/model/document.h"

namespace {

constexpr uint32_t kHeaderSize = sizeof(TabStopSet);
// A document holds as many sets as one pool block holds 8-byte entries. An
// entry here keeps an 8-byte pointer, so the table would not fit that block at
// this count: it is one block of the general heap instead.
constexpr int32_t kMaxTabSets = 8160;
// The stops of a pool entry are one format-pool block.
constexpr int32_t kMaxStopsPerSet = kMaxPoolBlock / sizeof(TabStop);

// The stops lie directly behind the header in the same block, so the stops pointer must be set
// again whenever the block moves.
TabStop* StopsOf(TabStopSet* copy) { return reinterpret_cast<TabStop*>(reinterpret_cast<char*>(copy) + kHeaderSize); }

// Grows the table by one zeroed entry; NULL when memory is refused or the
// table is full.
TabStopSet* GrowTabSetTable(Document* document) {
    DocumentPool<TabStopSet>* pool = &document->tabSets;
    if (pool->count >= kMaxTabSets) return nullptr;
    void* grown = MemRealloc(pool->records, static_cast<uint32_t>(pool->count + 1) * sizeof(TabStopSet));
    if (!grown) return nullptr;
    pool->records = static_cast<TabStopSet*>(grown);
    // Reallocation can move all records, so the lookup index has to learn the new address.
    FormatIndexMoved(pool->index, grown);
    TabStopSet* entry = &pool->records[pool->count++];
    *entry = TabStopSet{};
    return entry;
}

int Distance(int a, int b) { return a > b ? a - b : b - a; }

// The fields TabSetsEqual compares, so that finding a set does not walk the pool.
uint64_t TabSetKey(const void* record) {
    const auto* set = static_cast<const TabStopSet*>(record);
    // Only contents go into the key. Leaving out the stops pointer gives equal sets equal keys
    // wherever their stops are stored.
    const int16_t header[2] = {set->count, set->defaultDistance};
    uint64_t key = FormatKeyBytes(0, header, sizeof header);
    if (set->count > 0) key = FormatKeyBytes(key, set->stops, static_cast<uint32_t>(set->count) * sizeof(TabStop));
    return FormatKeyFinish(key);
}

int TabSetMatches(const void* stored, const void* request) {
    return TabSetsEqual(static_cast<const TabStopSet*>(stored), static_cast<const TabStopSet*>(request));
}

const FormatIndexKind kTabSetKind = {sizeof(TabStopSet), TabSetKey, TabSetMatches};

}  // namespace

// Null and a free entry (negative count) both give a copy without stops; null also leaves the
// default distance unset. One MemFree releases the result.
TabStopSet* TabSetCopy(const TabStopSet* set) {
    const int count = set && set->count > 0 ? set->count : 0;
    auto* copy = static_cast<TabStopSet*>(MemAlloc(kHeaderSize + count * sizeof(TabStop)));
    if (!copy) return nullptr;
    copy->count = static_cast<int16_t>(count);
    copy->defaultDistance = set ? set->defaultDistance : kTabDefaultUnset;
    copy->stops = StopsOf(copy);
    if (count) std::memcpy(copy->stops, set->stops, count * sizeof(TabStop));
    return copy;
}

// Merges one stop into a working copy and returns the block to use from then on, since growing may
// move it. On null the old block is still the caller's to free. A stop at most kTabMergeDistance
// away counts as already present: next to 600, 612 is the same stop and 613 a new one.
TabStopSet* MergeTabStop(TabStopSet* copy, const TabStop* stop, int32_t mode) {
    for (int i = 0; i < copy->count; ++i) {
        TabStop& existing = copy->stops[i];
        if (Distance(existing.position, stop->position) > kTabMergeDistance) continue;
        if (mode == kTabMarkDifferences) {
            // Marks left by earlier merges are masked out, so a third set is still compared with
            // the plain kind.
            const bool same =
                (existing.kind & ~(kTabStopDiffers | kTabStopMatched)) == stop->kind && existing.leader == stop->leader;
            existing.kind |= same ? kTabStopMatched : kTabStopDiffers;
        } else if (mode != kTabKeepExisting) {
            existing = *stop;
        }
        return copy;
    }
    const int count = copy->count;
    auto* grown = static_cast<TabStopSet*>(MemRealloc(copy, kHeaderSize + (count + 1) * sizeof(TabStop)));
    if (!grown) return nullptr;
    // The header's old pointer still refers to the block's former address.
    grown->stops = StopsOf(grown);
    int at = 0;
    while (at < count && grown->stops[at].position <= stop->position) ++at;
    // Adding 700 to 500 and 1000 stops the search at index 1 and shifts 1000 to index 2, which
    // keeps the stops sorted.
    std::memmove(&grown->stops[at + 1], &grown->stops[at], (count - at) * sizeof(TabStop));
    grown->stops[at] = *stop;
    if (mode == kTabMarkDifferences) grown->stops[at].kind |= kTabStopDiffers;
    grown->count = static_cast<int16_t>(count + 1);
    return grown;
}

// Removes the first stop within the tolerance, both ends included, and returns its position;
// position 1000 with tolerance 12 accepts 988 to 1012. Kind and leader are written only on a hit.
int32_t TakeTabStopNear(TabStopSet* copy, int32_t position, int32_t tolerance, uint8_t* kind, uint8_t* leader) {
    for (int i = 0; i < copy->count; ++i) {
        // Taken by value, because the shift below overwrites this slot.
        const TabStop stop = copy->stops[i];
        if (stop.position < position - tolerance || stop.position > position + tolerance) continue;
        *kind = stop.kind;
        *leader = stop.leader;
        std::memmove(&copy->stops[i], &copy->stops[i + 1], (copy->count - i - 1) * sizeof(TabStop));
        --copy->count;
        return stop.position;
    }
    return kTabNoStop;
}

bool TabSetsEqual(const TabStopSet* a, const TabStopSet* b) {
    if (a->count != b->count || a->defaultDistance != b->defaultDistance) return false;
    return a->count <= 0 || std::memcmp(a->stops, b->stops, a->count * sizeof(TabStop)) == 0;
}

int FindTabSet(Document* document, const TabStopSet* set) { return FindInPool(&document->tabSets, &kTabSetKind, set); }

// Returns -1 when the set has too many stops, memory is refused or the table is full. The stops
// are allocated before an entry is claimed, so a failure leaves the table as it was.
int FindOrAddTabSet(Document* document, const TabStopSet* set) {
    int index = FindTabSet(document, set);
    if (index >= 0) return index;
    // More stops than one pool block holds would not fit the block's 16-bit size.
    if (set->count > kMaxStopsPerSet) return -1;
    TabStop* stops = nullptr;
    if (set->count > 0) {
        stops = static_cast<TabStop*>(PoolAlloc(document->formatPool, set->count * sizeof(TabStop)));
        if (!stops) return -1;
        std::memcpy(stops, set->stops, set->count * sizeof(TabStop));
    }
    // A negative count marks a free entry. The search starts at 1, so the default set at index 0
    // is not given away.
    for (int i = 1; i < document->tabSets.count && index < 0; ++i) {
        if (document->tabSets.records[i].count < 0) index = i;
    }
    const bool reused = index >= 0;
    if (!reused) {
        if (!GrowTabSetTable(document)) {
            if (stops) PoolFree(stops);
            return -1;
        }
        index = document->tabSets.count - 1;
    }
    TabStopSet& entry = document->tabSets.records[index];
    // A free entry may still hold the stops of its former set.
    if (entry.stops) PoolFree(entry.stops);
    entry.count = set->count > 0 ? set->count : 0;
    entry.defaultDistance = set->defaultDistance;
    entry.stops = stops;
    // An appended entry joins the index at the next search.
    if (reused) RekeyPoolRecord(&document->tabSets, index);
    return index;
}

// Lays the edited set over an old one and interns the result, leaving the old entry unchanged for
// others that use its index. Edited stops win over old ones near them, and the clear list removes
// old stops only.
int ApplyTabEdits(Document* document, int oldIndex, const TabStopSet* edited, const int32_t* clearList) {
    // The old index comes from a paragraph format, which may come from a file.
    if (oldIndex < 0 || oldIndex >= document->tabSets.count) return -1;
    TabStopSet* merged = TabSetCopy(edited);
    if (!merged) return -1;
    // This reference holds while merging, because the table can grow only in FindOrAddTabSet,
    // after its last use.
    const TabStopSet& old = document->tabSets.records[oldIndex];
    const bool clearAll = clearList && clearList[0] == kTabClearAll;
    for (int i = 0; i < old.count && !clearAll; ++i) {
        const TabStop& stop = old.stops[i];
        bool cleared = false;
        for (const int32_t* k = clearList; k && *k != kTabClearListEnd && !cleared; ++k) {
            // Both ends are excluded: an entry of 600 clears stops from 589 to 611.
            cleared = *k - kTabMergeDistance < stop.position && stop.position < *k + kTabMergeDistance;
        }
        if (cleared) continue;
        TabStopSet* grown = MergeTabStop(merged, &stop, kTabKeepExisting);
        if (!grown) {
            MemFree(merged);
            return -1;
        }
        merged = grown;
    }
    // An unset default distance is inherited even when the clear list drops all old stops.
    if (merged->defaultDistance == kTabDefaultUnset) merged->defaultDistance = old.defaultDistance;
    const int result = FindOrAddTabSet(document, merged);
    MemFree(merged);
    return result;
}

void FreeTabSetTable(Document* document) {
    MemFree(document->tabSets.records);
    document->tabSets.records = nullptr;
    document->tabSets.count = 0;
}
