// The undo step of a section change: a copy of every section and the box of
// every object of every section's page-object lists, exchanged with the
// document's when the step is taken.
#pragma once
#include <cstdint>

#include "editing/undo/undo_records.h"

struct DocumentView;
struct Section;

// An object's box as the record keeps it.
struct SectionObjectBox {
    int32_t x, y, width, height;
};

// Types 74, 75, 100, 101.
struct SectionUndoRecord : UndoRecord {
    int32_t count;
    Section* sections;  // count records, from the document's heap
    SectionObjectBox* boxes;
    int32_t boxCount;
    int32_t boxCapacity;
};

// Records the state of every section into the record (a new one for the view
// when NULL) and commits it under the type; 1, or 0 with nothing kept.
int RecordSectionUndo(DocumentView* view, SectionUndoRecord* record, int32_t type);
// Undo and redo of a section change; 1, or 0 with the document as it was.
int RestoreSectionUndo(DocumentView* view, UndoRecord* record, int32_t type);
void FreeSectionUndo(UndoRecord* record);
