// Interim service: the document's bookmark table, until fields are built.
// A bookmark code (field kind 11) in the text keeps the bookmark's index.
#pragma once
#include <cstdint>

struct Document;

constexpr int kBookmarkNameSize = 30;  // at most 29 characters
constexpr int kBookmarkCodeData = 2;   // u16 bookmark index

struct Bookmark {
    char name[kBookmarkNameSize];
};

// The index of the bookmark of that name (added when new, the name cut to
// 29 characters); -1 when out of memory.
int AddBookmark(Document* document, const char* name);
