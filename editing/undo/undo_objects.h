// Undo steps of objects kept as references: the objects a step put in (to be
// removed again), moved or restacked; the objects a cut or delete took off,
// which the step owns until they go back; and the order of the document's
// object list.
#pragma once
#include <cstdint>

#include "editing/undo/undo_records.h"

struct DocObject;
struct DocumentView;
struct TextFlow;
struct TextFrameObject;

constexpr int32_t kUndoTypeCutObjects = 20;
constexpr int32_t kUndoTypePasteObjects = 22;
constexpr int32_t kUndoTypeDeleteObjects = 24;
constexpr int32_t kUndoTypeInsertObjects = 26;
constexpr int32_t kUndoTypeMoveObjects = 28;
constexpr int32_t kUndoTypeStackingOrder = 52;
constexpr int32_t kUndoTypeObjectListOrder = 126;

// Types 21, 22, 25, 26, 28, 29, 52, 53. The objects follow the record in its
// block, in chain order; the record does not own them.
struct ObjectReferenceRecord : UndoRecord {
    int32_t page;
    int32_t count;
    int32_t dx, dy;  // types 28, 29: the distance moved
};
DocObject** ReferencedObjects(ObjectReferenceRecord* record);

constexpr int32_t kUndoTypeLinkFrames = 84;
constexpr int32_t kUndoTypeUnlinkFrame = 122;

// Types 84, 85 (a link made: source, target) and 122, 123 (a frame cut out
// of its chain: with head set the frame and its former next, else its former
// previous and the frame). The flow is the one the frames that leave a chain
// take again; the record owns it while it holds it.
struct FrameLinkRecord : UndoRecord {
    int32_t head;
    TextFrameObject* first;
    TextFrameObject* second;
    TextFlow* flow;
};

// Where a removed object stood: its predecessor in its page chain (NULL at
// the head) and, for a linked text frame, the positions of its neighbours in
// the frame chain (FrameChainIndex). The items follow the record in its block.
struct RemovedObjectItem {
    DocObject* previous;
    uintptr_t previousFrame;
    uintptr_t nextFrame;
};

// Types 20, 23, 24, 27.
struct RemovedObjectsRecord : UndoRecord {
    int32_t page;
    DocObject** objects;  // owned while the objects are out of the document
    int32_t count;
};
RemovedObjectItem* RemovedObjectItems(RemovedObjectsRecord* record);

// An object of the list with what the object list dialog changes of it.
struct ObjectListItem {
    DocObject* object;
    int32_t orderNumber;
    uint16_t displayFlags;
};

// Types 126, 127: the whole object list with each object's place in the
// order and display flags; the items follow the record.
struct ObjectListOrderRecord : UndoRecord {
    int32_t count;
};
ObjectListItem* ObjectListItems(ObjectListOrderRecord* record);

// The selected objects as a committed reference list, NULL when none is selected.
UndoRecord* SaveSelectedObjectListUndo(DocumentView* view, int32_t type);
// Called by the move of the selected objects when it is given a type.
UndoRecord* SaveObjectMoveUndo(DocumentView* view, int32_t type, int32_t dx, int32_t dy);
// The order of the page's object chain, committed; NULL on failure.
UndoRecord* SaveObjectOrderUndo(DocumentView* view, int32_t type);
// The uncommitted record of a removal of count objects: the removal records
// each object (RecordRemovedObject) before it takes it off, then commits.
UndoRecord* SaveRemovedObjectsUndo(DocumentView* view, int32_t count);
void RecordRemovedObject(UndoRecord* record, int32_t index, DocObject* object);
// The frame-chain neighbours of the index-th object, recorded for all the
// objects before the first is taken off, while the page chain is whole.
void RecordRemovedFrameLinks(DocumentView* view, UndoRecord* record, int32_t index, DocObject* object);
// The document's object list, uncommitted (the object list dialog commits it).
UndoRecord* SaveObjectListOrderUndo(DocumentView* view);
// Makes exactly the listed objects (chain order) the selected ones; 1, or 0
// when the list is empty.
int SelectRecordedObjects(DocumentView* view, DocObject** objects, int32_t count, int32_t page);

// The restores: 1 done, 0 with the document as it was.
int RestoreRemovedObjects(DocumentView* view, UndoRecord* record, int32_t type);
int RestoreSelectedObjectList(DocumentView* view, UndoRecord* record, int32_t type);
int RestoreObjectMove(DocumentView* view, UndoRecord* record, int32_t type);
int RestoreObjectOrder(DocumentView* view, UndoRecord* record, int32_t type);
int RestoreObjectListOrder(DocumentView* view, UndoRecord* record, int32_t type);
// A removal that cannot be completed puts its objects back and frees the
// record; 1, or 0 when they could not go back (the record is freed with them).
int PutBackRemovedObjects(DocumentView* view, UndoRecord* record);
// Destroys the objects the record still holds.
void FreeRemovedObjects(RemovedObjectsRecord* record);
