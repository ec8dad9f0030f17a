// Interim service: the document's index-entry table, until fields are built.
#include "fields/index_entries.h"

#include <cstring>

#include "base/memory/pool.h"
#include "base/text/strings.h"
#include "document/formats/format_index.h"
#include "document/formats/format_table.h"
#include "document/model/text_flow.h"

namespace {

bool InUse(const IndexEntry& entry) { return entry.flags < kIndexEntryDeleted; }

// A place more for the entry, cleared; its number or -1.
int AddSubEntry(Document* document, IndexEntry& entry) {
    for (int i = 0; i < entry.subEntryCount; ++i) {
        if (entry.subEntries[i].pageKey == kFreeSubEntry) {
            entry.subEntries[i] = IndexSubEntry{};
            return i;
        }
    }
    const uint32_t size = static_cast<uint32_t>(entry.subEntryCount + 1) * sizeof(IndexSubEntry);
    auto* grown = static_cast<IndexSubEntry*>(entry.subEntries ? PoolRealloc(entry.subEntries, size)
                                                               : DocumentAlloc(document, size));
    if (!grown) return -1;
    entry.subEntries = grown;
    grown[entry.subEntryCount] = IndexSubEntry{};
    return entry.subEntryCount++;
}

}  // namespace

int AppendIndexEntry(Document* document, uint16_t flags, const IndexSubEntry* subEntries, int16_t count,
                     const char* text) {
    IndexSubEntry* places = nullptr;
    if (count > 0) {
        places = static_cast<IndexSubEntry*>(DocumentAlloc(document, sizeof(IndexSubEntry) * count));
        if (!places) return -1;
        std::memcpy(places, subEntries, sizeof(IndexSubEntry) * count);
    }
    IndexEntry* entry =
        GrowPool(document, &document->indexEntries, static_cast<int32_t>(kMaxPoolBlock / sizeof(IndexEntry)));
    if (!entry) {
        if (places) PoolFree(places);
        return -1;
    }
    entry->flags = flags;
    entry->subEntryCount = count;
    entry->subEntries = places;
    StrCopyN(entry->text, text, kIndexEntryTextSize - 1);
    return document->indexEntries.count - 1;
}

int AddIndexEntryText(Document* document, DocumentPool<IndexEntry>* table, int pageKey, int flags, const char* text,
                      int* subEntry) {
    char cut[kMarkedIndexTextLimit + 1] = {};
    StrCopyN(cut, text, kMarkedIndexTextLimit);
    int freeSlot = -1;
    for (int i = 0; i < table->count; ++i) {
        IndexEntry& entry = table->records[i];
        if (!InUse(entry)) {
            if (freeSlot < 0 && (entry.flags & kIndexEntryFree)) freeSlot = i;
            continue;
        }
        if (StrCmpNoCase(entry.text, cut) != 0) continue;
        if (pageKey < 0) {
            StrCopy(entry.text, cut);
            *subEntry = 0;
            return i;
        }
        *subEntry = AddSubEntry(document, entry);
        return *subEntry < 0 ? -1 : i;
    }
    const IndexSubEntry place{nullptr, static_cast<int16_t>(pageKey), 0};
    *subEntry = 0;
    if (freeSlot >= 0) {
        IndexEntry& entry = table->records[freeSlot];
        if (entry.subEntryCount < 1) {
            entry.subEntries = static_cast<IndexSubEntry*>(DocumentAlloc(document, sizeof(IndexSubEntry)));
            if (!entry.subEntries) return -1;
        }
        entry.subEntryCount = 1;
        entry.subEntries[0] = place;
        entry.flags = static_cast<uint16_t>(flags);
        StrCopy(entry.text, cut);
        return freeSlot;
    }
    return AppendIndexEntry(document, static_cast<uint16_t>(flags), &place, 1, cut);
}

int SetIndexOccurrenceFlow(TextFlow* flow, int entry, int subEntry) {
    Document* document = flow->document;
    if (entry < 0 || entry >= document->indexEntries.count) return 0;
    IndexEntry& record = document->indexEntries.records[entry];
    if (subEntry < 0 || subEntry >= record.subEntryCount) return 0;
    record.subEntries[subEntry].flow = flow;
    return 1;
}

void FreeIndexEntries(Document* document) {
    DocumentPool<IndexEntry>& table = document->indexEntries;
    for (int i = 0; i < table.count; ++i)
        if (table.records[i].subEntries) PoolFree(table.records[i].subEntries);
    if (table.records) PoolFree(table.records);
    FormatIndexFree(&table.index);
    table.records = nullptr;
    table.count = 0;
}
