// Undo steps of a page's guide lines and of the grid settings: a copy of a
// guide-line list (or of both lists and the grid settings) taken before a
// change and exchanged with the document's when the step is taken.
#pragma once
#include <cstdint>

#include "editing/undo/undo_records.h"

struct Document;
struct DocumentView;

constexpr int32_t kUndoTypeGrid = 58;
constexpr int32_t kUndoTypeMoveGuide = 60;  // moving a guide off the page removes it
constexpr int32_t kUndoTypeAddGuide = 62;

// Which of a page's lists a record holds.
constexpr int32_t kGuideListVertical = 0;    // x positions
constexpr int32_t kGuideListHorizontal = 1;  // y positions

// Types 60-63.
struct GuideLinesRecord : UndoRecord {
    int32_t page;
    int32_t horizontal;  // kGuideList*
    int32_t perSection;  // 1: the list of the page's section, 0: the page's own
    int16_t* list;       // a count, then the positions; owned
};

// The grid settings of a document as a record keeps them.
struct GridSettings {
    int32_t spacingX;
    int32_t spacingY;
    int32_t snapToGrid;
    uint16_t options;
    uint8_t tolerance;  // device pixels
    int32_t snapToGuides;
};

// Types 58, 59.
struct GridRecord : UndoRecord {
    int32_t page;
    int32_t perSection;
    int16_t* horizontalGuides;  // owned
    int16_t* verticalGuides;
    GridSettings settings;
};

// Called just before a guide-line list of the page changes: the committed
// record, or NULL (the change should not go ahead).
UndoRecord* SaveObjectChainUndo(DocumentView* view, int32_t page, int32_t horizontal, int32_t perSection, int32_t type);
// Called by the grid and guide-line sheet before it applies its values.
UndoRecord* SaveGridUndo(DocumentView* view, int32_t page, int32_t perSection);
// 1 done; 0 with the document as it was.
int RestoreGuideLines(DocumentView* view, UndoRecord* record, int32_t type);
int RestoreGridRecord(DocumentView* view, UndoRecord* record, int32_t type);
void FreeGuideLinesRecord(GuideLinesRecord* record);
// A copy of a guide-line list in the document's pool, an absent list copied
// as a count of 0; NULL when out of memory.
int16_t* CopyGuideList(Document* document, const int16_t* list);
// Frees a list of the document's pool and clears the pointer.
void FreeGuideList(int16_t*& list);
void FreeGridRecord(GridRecord* record);
