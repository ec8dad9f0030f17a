// Interim service: the document's bookmark table, until fields are built.
#include "fields/bookmarks.h"

#include "base/memory/pool.h"
#include "base/text/strings.h"
#include "document/formats/format_table.h"

int AddBookmark(Document* document, const char* name) {
    char cut[kBookmarkNameSize] = {};
    StrCopyN(cut, name, kBookmarkNameSize - 1);
    for (int i = 0; i < document->bookmarks.count; ++i)
        if (StrCmp(document->bookmarks.records[i].name, cut) == 0) return i;
    Bookmark* slot = GrowPool(document, &document->bookmarks, static_cast<int32_t>(kMaxPoolBlock / sizeof(Bookmark)));
    if (!slot) return -1;
    StrCopy(slot->name, cut);
    return document->bookmarks.count - 1;
}
