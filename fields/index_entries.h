// The document's index-entry table. Each entry is a text with the places it
// occurs at (its sub-entries); an index-entry code (field kind 9) in the text
// names its entry and sub-entry by number, so entries never change slots.
#pragma once
#include <cstdint>

#include "document/model/document.h"

constexpr int kIndexEntryTextSize = 100;  // at most 99 characters
constexpr int kIndexEntryCodeData = 36;
constexpr int kIndexFieldTextOffset = 6;  // the marked text in the code's data
constexpr int kIndexFieldTextSize = 30;   // at most 29 characters
// The entry array and every entry's places fit the largest pool block: 16320
// slots of four bytes, and 8 bytes a place beside the text.
constexpr int32_t kMaxIndexEntries = 16320;
constexpr int32_t kIndexPlaceRoom = 65275;

// `IndexEntry::flags`: in use while below kIndexEntryDeleted.
constexpr uint16_t kIndexEntryAutomatic = 0x0001;
constexpr uint16_t kIndexEntryDeleted = 0x4000;
constexpr uint16_t kIndexEntryFree = 0x8000;
constexpr int16_t kFreeSubEntry = -1;              // `IndexSubEntry::pageKey`
constexpr uint16_t kAutomaticPlace = 0x8000;       // a place found by the builder, not marked
constexpr uint16_t kPlacePageRecordMask = 0x7FFF;  // the page record of the place's flow

// `Document::indexOptions`
constexpr uint8_t kIndexGroupingMask = 0x03;  // 0 none, 1 empty paragraph, 2 letter heading
constexpr uint8_t kIndexSectionPages = 0x80;  // page references as section-page

// One place of an entry: the flow that holds it (by handle, 0 = not found by
// the last scan or layout) and the page record it is on.
struct IndexSubEntry {
    uint32_t flow;
    int16_t pageKey;
    int16_t second;
};

struct IndexEntry {
    uint16_t flags;
    int16_t subEntryCount;
    IndexSubEntry* subEntries;  // from the document heap
    char text[kIndexEntryTextSize];
};

// A copy of the whole table kept by an undo step.
struct IndexTableCopy {
    IndexEntry** entries;
    int32_t count;
    uint8_t options;
    uint8_t taken;  // the copy was made
};

inline bool IndexEntryInUse(const IndexEntry* entry) { return entry && entry->flags < kIndexEntryDeleted; }
// The entry of that number, NULL when out of range.
IndexEntry* IndexEntryAt(const Document* document, int number);
// The entry in use whose text equals `text` letter case aside; `slot`
// receives its number, or without one the first free slot, or -1.
IndexEntry* FindIndexEntry(const Document* document, const char* text, int* slot);
// Adds a place of the text (at most 99 characters) to the table: to the
// entry in use with that text, else to a free slot or a new entry with the
// flags given. A negative page key only rewrites the existing entry's text
// (sub-entry 0 reported). The entry's number, or -1 when out of memory.
int AddIndexReference(Document* document, int pageKey, int flags, const char* text, int* subEntry);
// A cleared place more for the entry (a free one taken first); 1, or 0 beyond
// the entry's room or when memory ran out.
int AddIndexPlace(Document* document, IndexEntry* entry, int* subEntry);
// An entry of the table with its places, as the file holds it; the entry's
// number or -1 when out of memory.
int AppendIndexEntry(Document* document, uint16_t flags, const IndexSubEntry* subEntries, int16_t count,
                     const char* text);
// Records the flow as the place of an index-entry code when both numbers are in range.
int SetIndexOccurrenceFlow(TextFlow* flow, int entry, int subEntry);
// The live flow of a place, NULL when it has none or the flow is gone.
TextFlow* IndexPlaceFlow(const Document* document, const IndexSubEntry& place);
// The page a place is on: for the main text its key, for another flow the
// page of the flow's page record the key names; -1 when it cannot be told.
int IndexPlacePage(const Document* document, const IndexSubEntry& place);
// Blanks and tabs leave both ends of an entry text, tabs inside become blanks.
void TrimIndexText(char* text);
// The sort order of entries: their texts letter case aside.
int CompareIndexEntries(const IndexEntry* a, const IndexEntry* b);
// Frees the entries with their places and empties the table.
void FreeIndexEntries(Document* document);

// Undo copies of the table.
// Deep-copies the document's table into the copy unless it holds one; 1/0.
int SaveIndexTableCopy(Document* document, IndexTableCopy* copy);
// Exchanges the document's table with the copy.
void SwapIndexTable(Document* document, IndexTableCopy* copy);
void FreeIndexTableCopy(IndexTableCopy* copy);
