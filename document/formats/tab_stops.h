// Tab-stop sets: interned per document; paragraph formats name them by index.
// Working copies (one MemAlloc block: header and stops) are what dialogs and
// the ruler edit before the result is interned again.
#pragma once
#include <cstdint>

struct Document;

// The interval of default tab stops in new documents and in RTF files that
// name none: 1.25 cm at 1200 units per inch.
constexpr int16_t kStandardTabDistance = 590;
// A stop within this distance of another is the same stop.
constexpr int kTabMergeDistance = 12;
constexpr int16_t kTabDefaultUnset = static_cast<int16_t>(0x8000);
constexpr int32_t kTabNoStop = -0x8000;
constexpr int32_t kTabClearAll = 0x7FFF;  // first entry of a clear list
constexpr int32_t kTabClearListEnd = -0x8000;

// Marks in a stop's kind byte while several paragraphs' sets are merged.
constexpr uint8_t kTabStopDiffers = 0x04;
constexpr uint8_t kTabStopMatched = 0x80;

enum TabMergeMode { kTabKeepExisting = 0, kTabReplaceExisting = 1, kTabMarkDifferences = 2 };

struct TabStop {
    uint8_t kind;
    uint8_t leader;
    int16_t position;  // from the left edge of the column's text area
};

struct TabStopSet {
    int16_t count;            // negative = free entry
    int16_t defaultDistance;  // 0 none; 0x8000 not set (working copies)
    TabStop* stops;           // sorted by position; NULL when count is 0
};

TabStopSet* TabSetCopy(const TabStopSet* set);
TabStopSet* MergeTabStop(TabStopSet* copy, const TabStop* stop, int32_t mode);
int32_t TakeTabStopNear(TabStopSet* copy, int32_t position, int32_t tolerance, uint8_t* kind, uint8_t* leader);
bool TabSetsEqual(const TabStopSet* a, const TabStopSet* b);
int FindTabSet(Document* document, const TabStopSet* set);
int FindOrAddTabSet(Document* document, const TabStopSet* set);
// Frees the table of sets (their stops go with the format pool).
void FreeTabSetTable(Document* document);
int ApplyTabEdits(Document* document, int oldIndex, const TabStopSet* edited, const int32_t* clearList);
