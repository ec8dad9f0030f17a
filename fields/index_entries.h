// Interim service: the document's index-entry table, until fields are built.
// Each entry is a text with the places it is marked at (its sub-entries); an
// index-entry code (field kind 9) in the text names its entry and sub-entry.
#pragma once
#include <cstdint>

#include "document/model/document.h"

constexpr int kIndexEntryTextSize = 100;   // at most 99 characters
constexpr int kMarkedIndexTextLimit = 49;  // what a marked text keeps
constexpr int kIndexEntryCodeData = 36;
constexpr char kIndexSubEntrySeparator = ':';

// `IndexEntry::flags`: in use while below kIndexEntryDeleted.
constexpr uint16_t kIndexEntryAutomatic = 0x0001;
constexpr uint16_t kIndexEntryDeleted = 0x4000;
constexpr uint16_t kIndexEntryFree = 0x8000;
constexpr int16_t kFreeSubEntry = -1;  // `IndexSubEntry::pageKey`

// One place of an entry: the flow that holds it and the page record it is on.
struct IndexSubEntry {
    TextFlow* flow;  // NULL: not found by the last scan
    int16_t pageKey;
    int16_t second;
};

struct IndexEntry {
    uint16_t flags;
    int16_t subEntryCount;
    IndexSubEntry* subEntries;  // from the document heap
    char text[kIndexEntryTextSize];
};

// Adds a place of the text (cut to 49 characters) to the table: to the entry
// in use with that text (letter case aside), else to a free slot or a new
// entry with the flags given; subEntry receives the place's number. The
// entry's number, or -1 when out of memory.
int AddIndexEntryText(Document* document, DocumentPool<IndexEntry>* table, int pageKey, int flags, const char* text,
                      int* subEntry);
// An entry of the table with its places, its text cut to 99 characters; the
// entry's number or -1 when out of memory.
int AppendIndexEntry(Document* document, uint16_t flags, const IndexSubEntry* subEntries, int16_t count,
                     const char* text);
// Records the flow as the place of an index-entry code when both numbers are in range.
int SetIndexOccurrenceFlow(TextFlow* flow, int entry, int subEntry);
// Frees the entries with their places and empties the table.
void FreeIndexEntries(Document* document);
