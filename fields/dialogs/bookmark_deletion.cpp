/*
 * Marks the bookmarks of a name, or all for an asterisk, as superseded and leaves their records in
 * place.
 */
#include "fields/dialogs/bookmark_deletion.h"

#include "base/text/strings.h"
#include "document/model/document.h"
#include "fields/bookmarks.h"

int DeleteBookmarksNamed(Document* document, const char* name) {
    const bool all = StrCmp(name, "*") == 0;
    int deleted = 0;
    for (int32_t i = 0; i < document->bookmarks.count; ++i) {
        Bookmark& entry = document->bookmarks.records[i];
        if (entry.state == kBookmarkFree || entry.state == kBookmarkSuperseded) continue;
        if (!all && StrCmpNoCase(entry.name, name) != 0) continue;
        // Asked before the state changes; a record may match by name and still not count as a
        // deleted bookmark.
        deleted |= BookmarkExists(entry);
        entry.state = kBookmarkSuperseded;
    }
    return deleted;
}
