// Interim service: copying hyperlinks, bookmarks and index entries between documents, until the fields are built.
#include "fields/field_copies.h"

#include "base/files/little_endian.h"
#include "document/model/document.h"
#include "fields/bookmarks.h"
#include "fields/hyperlinks.h"
#include "fields/index_entries.h"

int CopyHyperlinkBetweenDocuments(Document* source, Document* target, int index) {
    if (index < 0 || index >= source->hyperlinks.count) return -1;
    if (index == 0) return 0;  // the empty hyperlink every document has
    return AddHyperlink(target, &source->hyperlinks.records[index]);
}

int CopyBookmarkBetweenDocuments(Document* source, Document* target, char* data) {
    const int index = GetU16LE(data);
    const int copied =
        index < source->bookmarks.count ? AddBookmark(target, source->bookmarks.records[index].name) : -1;
    PutU16LE(data, copied < 0 ? 0xFFFFu : static_cast<uint32_t>(copied));
    return copied >= 0;
}

int CopyIndexEntryBetweenDocuments(Document* source, Document* target, int flag, int entry, int* subEntry) {
    if (entry < 0 || entry >= source->indexEntries.count) return -1;
    return AddIndexEntryText(target, &target->indexEntries, flag, 0, source->indexEntries.records[entry].text,
                             subEntry);
}
