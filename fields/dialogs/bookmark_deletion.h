// Deleting bookmarks by name; their codes stay in the text and become inert
// when the formatter meets them next.
#pragma once

struct Document;

// Every existing bookmark of the name (case ignored; "*": every bookmark) is
// deleted. 1 when at least one was.
int DeleteBookmarksNamed(Document* document, const char* name);
