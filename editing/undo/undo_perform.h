// Performing one undo or redo step: the record's copies are exchanged with
// the document's current state, so that the record then holds what the step
// replaced, and it is committed again under its partner type.
#pragma once
#include <cstdint>

struct Document;
struct DocumentView;
struct PointerMap;
struct SelectionSnapshot;
struct UndoRecord;

// PerformUndoRecord results.
constexpr int kPerformDone = 1;
constexpr int kPerformFailed = 0;  // the record has been freed
constexpr int kPerformKept = -1;   // nothing changed; the step stays as it was

// Grouping steps (types 80 to 83) are taken back by the object tools that
// group and ungroup. Unset, such a step is kept as it is.
struct GroupUndoHooks {
    // Types 81 and 82 group again, 80 and 83 ungroup; each commits the
    // record with the partner type. 1, or 0 when it failed.
    int (*regroup)(DocumentView* view, UndoRecord* record, int32_t type);
    int (*ungroup)(DocumentView* view, UndoRecord* record, int32_t type);
};
void SetGroupUndoHooks(const GroupUndoHooks& hooks);

int PerformUndoRecord(int32_t type, UndoRecord* record);
// The exchange of a paragraph snapshot; 1, or 0 with the document and the
// record unchanged.
int RestoreParagraphSnapshot(DocumentView* view, UndoRecord* record);
int RestoreParaFormatSnapshot(DocumentView* view, UndoRecord* record, int32_t type);
void RemapUndoRecords(Document* document, UndoRecord* record, PointerMap* map, SelectionSnapshot* selection);
void* MapFlow(const PointerMap* map, void* pointer);
void* MapTable(const PointerMap* map, void* pointer);
void* MapObject(const PointerMap* map, void* pointer);
void SwapPointerMap(PointerMap* map);
