#include "document/model/hyperlink_table.h"

#include "base/memory/allocator.h"
#include "base/resources/message_reports.h"
#include "base/text/strings.h"
#include "document/model/document.h"
#include "resources/resource_ids.h"

namespace {

bool IsEmpty(const HyperlinkEntry& entry) { return !entry.address[0] && !entry.anchor[0]; }

bool IsFreeSlot(const HyperlinkEntry& entry) { return entry.extra[0] == 0 && IsEmpty(entry); }

// Room for one more entry at the end of the table, a heap block grown by half
// again when it is full (sized in 32 bits: the table outgrows any 16-bit
// block); NULL when the heap refuses (the user is told), with the table as it was.
HyperlinkEntry* GrowHyperlinkTable(DocumentPool<HyperlinkEntry>* table) {
    const uint32_t need = static_cast<uint32_t>(table->count + 1) * sizeof(HyperlinkEntry);
    if (!table->records || MemSize(table->records) < need) {
        auto* grown = static_cast<HyperlinkEntry*>(MemRealloc(table->records, need + need / 2));
        if (!grown) {
            ReportError(nullptr, kTextNotEnoughMemory);
            return nullptr;
        }
        table->records = grown;
    }
    HyperlinkEntry* slot = &table->records[table->count++];
    *slot = HyperlinkEntry{};
    return slot;
}

}  // namespace

int AddHyperlink(Document* document, const HyperlinkEntry* entry) {
    HyperlinkEntry copy = *entry;
    // The RTF writer keeps a link's kind of address in the same word: a kind given stays.
    if (copy.extra[0] == 0 && copy.extra[1] == 0) copy.extra[0] = kHyperlinkTypeAddress;
    DocumentPool<HyperlinkEntry>& table = document->hyperlinks;
    if (table.count > kMaxHyperlinks) return 0;
    if (table.records) {
        if (IsEmpty(copy)) return 0;
        for (int32_t i = 0; i < table.count; ++i) {
            const HyperlinkEntry& e = table.records[i];
            if (StrCmpNoCase(e.address, copy.address) == 0 && StrCmpNoCase(e.anchor, copy.anchor) == 0) return i;
        }
        for (int32_t i = 1; i < table.count; ++i) {
            if (!IsFreeSlot(table.records[i])) continue;
            table.records[i] = copy;
            return i;
        }
    }
    HyperlinkEntry* slot = GrowHyperlinkTable(&table);
    if (!slot) return -1;
    *slot = copy;
    return table.count - 1;
}

void FreeHyperlinkTable(Document* document) {
    MemFree(document->hyperlinks.records);
    document->hyperlinks.records = nullptr;
    document->hyperlinks.count = 0;
}
