// Interim service: the document's index-entry table, until fields are built.
#include "fields/index_entries.h"

#include "base/memory/pool.h"
#include "base/text/strings.h"
#include "document/formats/format_table.h"

int AddIndexEntryText(Document* document, DocumentPool<IndexEntry>* table, int, int, const char* text, int* subEntry) {
    char cut[kIndexEntryTextSize] = {};
    StrCopyN(cut, text, kIndexEntryTextSize - 1);
    const char* separator = StrFindChar(cut, kIndexSubEntrySeparator);
    *subEntry = separator ? static_cast<int>(separator - cut) + 1 : 0;
    for (int i = 0; i < table->count; ++i)
        if (StrCmp(table->records[i].text, cut) == 0) return i;
    IndexEntry* slot = GrowPool(document, table, static_cast<int32_t>(kMaxPoolBlock / sizeof(IndexEntry)));
    if (!slot) return -1;
    StrCopy(slot->text, cut);
    return table->count - 1;
}
