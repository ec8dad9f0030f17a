// The undo record of replacements made at many places: the earliest state of
// every paragraph they touched, as runs of copied paragraphs, so that a
// replace all (or a spelling check) is undone in one step.
#pragma once
#include <cstdint>

#include "editing/undo/undo_records.h"

struct DocumentView;
struct Paragraph;
struct TextFlow;

constexpr int32_t kUndoTypeReplace = 12;
constexpr int32_t kUndoTypeSpelling = 14;
constexpr int32_t kUndoTypeThesaurus = 18;
constexpr int32_t kUndoTypeWordDictionary = 130;

struct ReplacedRange {
    TextFlow* flow;
    Paragraph* chain;  // the copies, owned by the record
    int32_t paragraphCount;
    int32_t firstIndex;  // of the range's first paragraph in the flow
    int32_t afterCount;  // paragraphs of the flow after the range
    PointerMap map;      // objects anchored in the range and their copies
};

// Types 12-15, 18, 19, 130, 131.
struct RangeListRecord : UndoRecord {
    SelectionSnapshot selection;  // at the last recorded replacement
    ReplacedRange* ranges;
    int32_t count;
    int32_t capacity;
};

// Set while an interactive spelling check runs: its first correction starts a
// step of its own (the mark is then cleared).
void SetNewRangeListRecord(int32_t startsNew);

// Records the selected paragraphs before a replacement, continuing the
// document's open record of the type; 1, or 0 (nothing recorded).
int BeginRangeListUndo(TextFlow* flow, DocumentView* view, int32_t type);
// Set (1) for a run of replacements that change text only within paragraphs,
// cleared (0) when it ends: paragraph indexes are then found from the last place.
void HoldParagraphIndexes(int hold);
int AddSelectionToRangeList(UndoRecord* record, TextFlow* flow, DocumentView* view);
// 1, or 0 when the paragraphs could not be copied.
int AddRangeToRangeList(UndoRecord* record, TextFlow* flow, DocumentView* view, Paragraph* start, Paragraph* end);
// Exchanges every range with the paragraphs now at its place and commits
// under the partner type; 1, or 0 with the document as it was.
int RestoreRangeList(DocumentView* view, UndoRecord* record, int32_t type);
void FreeRangeList(RangeListRecord* record);
