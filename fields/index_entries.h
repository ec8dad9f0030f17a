// Interim service: the document's index-entry table, until fields are built.
// An index-entry code (field kind 9) in the text keeps the entry's index, its
// sub-entry index and the entry's name.
#pragma once
#include <cstdint>

#include "document/model/document.h"

constexpr int kIndexEntryTextSize = 50;  // at most 49 characters
constexpr int kIndexEntryCodeData = 36;
constexpr char kIndexSubEntrySeparator = ':';

struct IndexEntry {
    char text[kIndexEntryTextSize];  // "main" or "main:sub"
};

// Adds the entry text (cut to 49 characters) to the table, or finds it;
// subEntry receives the place of the text after the first ':' (0 none).
// The entry index, or -1 when out of memory.
int AddIndexEntryText(Document* document, DocumentPool<IndexEntry>* table, int, int, const char* text, int* subEntry);
