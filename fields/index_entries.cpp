/*
 * Keeps the table that index codes in the text refer to by number. FindIndexEntry looks a text up,
 * AddIndexReference adds a place to the entry found or makes a new one, and IndexPlaceFlow and
 * IndexPlacePage turn a stored place into a flow and a page. Numbers must hold while codes name
 * them, so deleted entries stay in their slots until a new entry takes one over, and the array
 * grows only at its end. The undo functions copy the table slot by slot and swap it whole, which
 * keeps the numbers too.
 */
#include "fields/index_entries.h"

#include <cstring>

#include "base/memory/pool.h"
#include "base/text/strings.h"
#include "document/formats/format_index.h"
#include "document/model/flow_handles.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"

namespace {

int32_t MaxPlaces(const char* text) {
    // Text and places share one room, so a longer text leaves space for fewer places. For "apple"
    // this is (65275 - 5) / 8 = 8158.
    return (kIndexPlaceRoom - static_cast<int32_t>(std::strlen(text))) / static_cast<int32_t>(sizeof(IndexSubEntry));
}

// A place more for the entry, cleared; its number or -1.
int AddSubEntry(Document* document, IndexEntry& entry) {
    for (int i = 0; i < entry.subEntryCount; ++i) {
        // Reusing a free place leaves the numbers of the others alone. Clearing it sets the page
        // key to 0, so it no longer counts as free.
        if (entry.subEntries[i].pageKey == kFreeSubEntry) {
            entry.subEntries[i] = IndexSubEntry{};
            return i;
        }
    }
    if (entry.subEntryCount >= MaxPlaces(entry.text)) return -1;
    const uint32_t size = static_cast<uint32_t>(entry.subEntryCount + 1) * sizeof(IndexSubEntry);
    auto* grown = static_cast<IndexSubEntry*>(entry.subEntries ? DocumentRealloc(entry.subEntries, size)
                                                               : DocumentAlloc(document, size));
    if (!grown) return -1;
    // The entry gets the new array and the higher count only once the memory is there; on failure
    // it stays as it was.
    entry.subEntries = grown;
    grown[entry.subEntryCount] = IndexSubEntry{};
    return entry.subEntryCount++;
}

// A new slot at the end of the entry array; NULL when the table is full or memory short.
IndexEntry** GrowTable(Document* document) {
    DocumentPool<IndexEntry*>& table = document->indexEntries;
    if (table.count >= kMaxIndexEntries) return nullptr;
    const auto count = static_cast<uint32_t>(table.count + 1);
    void* grown =
        table.records ? PoolReallocPointers(table.records, count) : PoolAllocPointers(document->textPool, count);
    if (!grown) return nullptr;
    table.records = static_cast<IndexEntry**>(grown);
    // The count is not raised here. The caller fills the slot first and then counts it, so a
    // failed addition never leaves an unset slot inside the table. Earlier pointers into the array
    // may be stale after this call.
    return &table.records[table.count];
}

IndexEntry* NewEntry(Document* document, uint16_t flags, const IndexSubEntry* places, int16_t count, const char* text) {
    auto* entry = static_cast<IndexEntry*>(DocumentAlloc(document, sizeof(IndexEntry)));
    if (!entry) return nullptr;
    if (count > 0) {
        entry->subEntries = static_cast<IndexSubEntry*>(DocumentAlloc(document, sizeof(IndexSubEntry) * count));
        if (!entry->subEntries) {
            PoolFree(entry);
            return nullptr;
        }
        // The places are copied into the entry's own array, so the caller keeps its own and
        // FreeEntry can release this one.
        std::memcpy(entry->subEntries, places, sizeof(IndexSubEntry) * count);
    }
    entry->flags = flags;
    entry->subEntryCount = count;
    StrCopyN(entry->text, text, kIndexEntryTextSize - 1);
    return entry;
}

void FreeEntry(IndexEntry* entry) {
    if (!entry) return;
    if (entry->subEntries) PoolFree(entry->subEntries);
    PoolFree(entry);
}

void FreeEntries(IndexEntry** entries, int32_t count) {
    for (int32_t i = 0; i < count; ++i) FreeEntry(entries[i]);
    if (entries) PoolFree(entries);
}

}  // namespace

int AddIndexPlace(Document* document, IndexEntry* entry, int* subEntry) {
    *subEntry = AddSubEntry(document, *entry);
    return *subEntry >= 0;
}

IndexEntry* IndexEntryAt(const Document* document, int number) {
    const DocumentPool<IndexEntry*>& table = document->indexEntries;
    return number >= 0 && number < table.count ? table.records[number] : nullptr;
}

IndexEntry* FindIndexEntry(const Document* document, const char* text, int* slot) {
    const DocumentPool<IndexEntry*>& table = document->indexEntries;
    int freeSlot = -1;
    for (int i = 0; i < table.count; ++i) {
        IndexEntry* entry = table.records[i];
        if (!IndexEntryInUse(entry)) {
            // A slot is reusable when it is empty or flagged free. An entry with only the deleted
            // flag, such as 0x4001, is neither found nor offered, so its number stays taken. The
            // search goes on past a free slot because the text may still be in use further back.
            if (freeSlot < 0 && (!entry || (entry->flags & kIndexEntryFree))) freeSlot = i;
            continue;
        }
        if (StrCmpNoCase(entry->text, text) != 0) continue;
        if (slot) *slot = i;
        return entry;
    }
    if (slot) *slot = freeSlot;
    return nullptr;
}

int AddIndexReference(Document* document, int pageKey, int flags, const char* text, int* subEntry) {
    char cut[kIndexEntryTextSize] = {};
    // Cut before the search: stored texts have at most 99 characters, so a longer one would never
    // match its own entry and would be added again.
    StrCopyN(cut, text, kIndexEntryTextSize - 1);
    int slot = -1;
    *subEntry = 0;
    if (IndexEntry* entry = FindIndexEntry(document, cut, &slot)) {
        // Here the places and flags stay as they are; only the spelling changes, for example from
        // "apple" to "Apple".
        if (pageKey < 0) {
            StrCopy(entry->text, cut);
            return slot;
        }
        *subEntry = AddSubEntry(document, *entry);
        if (*subEntry < 0) return -1;
        entry->subEntries[*subEntry].pageKey = static_cast<int16_t>(pageKey);
        return slot;
    }
    // With a negative key the new entry starts with one free place, which AddSubEntry hands out
    // before it grows the array.
    const IndexSubEntry place{0, static_cast<int16_t>(pageKey), 0};
    IndexEntry* made = NewEntry(document, static_cast<uint16_t>(flags), &place, 1, cut);
    if (!made) return -1;
    if (slot >= 0) {
        // The new entry is already made, so a memory failure cannot cost the slot its old content.
        // The old entry goes with its places, and its number now means the new text.
        FreeEntry(document->indexEntries.records[slot]);
        document->indexEntries.records[slot] = made;
        return slot;
    }
    IndexEntry** end = GrowTable(document);
    if (!end) {
        FreeEntry(made);
        return -1;
    }
    *end = made;
    return document->indexEntries.count++;
}

int AppendIndexEntry(Document* document, uint16_t flags, const IndexSubEntry* subEntries, int16_t count,
                     const char* text) {
    // Neither looks for the same text nor fills free slots, so entries get their numbers in the
    // order of the calls.
    IndexEntry* made = NewEntry(document, flags, subEntries, count, text);
    IndexEntry** end = made ? GrowTable(document) : nullptr;
    if (!end) {
        FreeEntry(made);
        return -1;
    }
    *end = made;
    return document->indexEntries.count++;
}

int SetIndexOccurrenceFlow(TextFlow* flow, int entry, int subEntry) {
    IndexEntry* record = IndexEntryAt(flow->document, entry);
    if (!record || subEntry < 0 || subEntry >= record->subEntryCount) return 0;
    record->subEntries[subEntry].flow = FlowHandleOf(flow);
    return 1;
}

TextFlow* IndexPlaceFlow(const Document* document, const IndexSubEntry& place) {
    return place.flow ? FlowFromHandle(document, place.flow) : nullptr;
}

int IndexPlacePage(const Document* document, const IndexSubEntry& place) {
    const TextFlow* flow = IndexPlaceFlow(document, place);
    // The free mark must be tested before the mask below: -1 is 0xFFFF and would otherwise pass as
    // record 0x7FFF.
    if (!flow || place.pageKey == kFreeSubEntry) return -1;
    // Drops the bit of an automatic place: a stored 0x8003 gives record 3.
    const int key = static_cast<uint16_t>(place.pageKey) & kPlacePageRecordMask;
    if (flow == document->mainFlow) return key;
    if (key >= flow->pageCount) return -1;
    return flow->pageRecords[key].pageIndex;
}

void TrimIndexText(char* text) {
    // Tabs are turned first, so that the trimming below has only blanks to look for. A tab, "a", a
    // tab, "b" and a blank end as "a b"; a text of blanks alone ends empty.
    for (char* c = text; *c; ++c)
        if (*c == '\t') *c = ' ';
    size_t start = 0, end = std::strlen(text);
    while (start < end && text[start] == ' ') ++start;
    while (end > start && text[end - 1] == ' ') --end;
    std::memmove(text, text + start, end - start);
    text[end - start] = 0;
}

int CompareIndexEntries(const IndexEntry* a, const IndexEntry* b) { return StrCmpNoCase(a->text, b->text); }

void FreeIndexEntries(Document* document) {
    DocumentPool<IndexEntry*>& table = document->indexEntries;
    FreeEntries(table.records, table.count);
    FormatIndexFree(&table.index);
    table.records = nullptr;
    table.count = 0;
}

int SaveIndexTableCopy(Document* document, IndexTableCopy* copy) {
    // Only the first call of a step copies. Later ones keep that copy, which thus shows the table
    // before the step's first change.
    if (copy->taken) return 1;
    const DocumentPool<IndexEntry*>& table = document->indexEntries;
    IndexEntry** entries = nullptr;
    if (table.count > 0) {
        entries = static_cast<IndexEntry**>(PoolAllocPointers(document->textPool, static_cast<uint32_t>(table.count)));
        if (!entries) return 0;
    }
    for (int32_t i = 0; i < table.count; ++i) {
        const IndexEntry* entry = table.records[i];
        if (!entry) continue;
        // Entries keep their slot numbers, deleted ones included, so codes in a restored text name
        // the same entries as before.
        entries[i] = NewEntry(document, entry->flags, entry->subEntries, entry->subEntryCount, entry->text);
        if (!entries[i]) {
            // Frees the entries copied so far; `taken` is still 0, so the copy counts as not made
            // and the caller must not change the table.
            FreeEntries(entries, i);
            return 0;
        }
    }
    copy->entries = entries;
    copy->count = table.count;
    copy->options = document->indexOptions;
    copy->taken = 1;
    return 1;
}

void SwapIndexTable(Document* document, IndexTableCopy* copy) {
    DocumentPool<IndexEntry*>& table = document->indexEntries;
    IndexEntry** entries = table.records;
    const int32_t count = table.count;
    const uint8_t options = document->indexOptions;
    // Only pointers change hands, so nothing can fail. The copy now owns the former table, and a
    // second swap brings it back.
    table.records = copy->entries;
    table.count = copy->count;
    document->indexOptions = copy->options;
    copy->entries = entries;
    copy->count = count;
    copy->options = options;
}

void FreeIndexTableCopy(IndexTableCopy* copy) {
    // Frees whichever table the copy holds at this time, which after a swap is the one the
    // document had.
    FreeEntries(copy->entries, copy->count);
    *copy = IndexTableCopy{};
}
