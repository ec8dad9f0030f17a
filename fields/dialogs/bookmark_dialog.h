// Insert > Bookmark: sets a bookmark of the typed name at the cursor, or
// deletes the bookmarks of a name ("*": all of them).
#pragma once

struct DocumentView;

// 1 when the dialog could be shown.
int RunBookmarkDialog(DocumentView* view);
