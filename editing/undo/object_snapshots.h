// Undo snapshots of objects: copies of the selected objects (or of the
// paragraph that anchors an inline object) taken before a change, exchanged
// with the document's objects when the step is undone or redone.
#pragma once
#include <cstdint>

#include "editing/undo/undo_records.h"

struct Document;
struct DocObject;
struct DocumentView;
struct GroupObject;
struct Paragraph;
struct Table;
struct TextFlow;
struct TextFrameObject;

// Types 30-47, 68-71, 76, 77, 138, 139. The pairs (object in the document,
// its unplaced copy) follow the record in its block.
struct ObjectSnapshotRecord : UndoRecord {
    PointerMap map;
    TextFlow* inlineFlow;        // an inline object's snapshot: the flow,
    Paragraph* inlineParagraph;  // a copy of the anchoring paragraph,
    int32_t inlineIndex;         // its index in the flow
    int32_t inlineUnit;          // and the unit of its anchor line's start
    int32_t count;               // object pairs
};
DocObject** ObjectSnapshotPairs(ObjectSnapshotRecord* record);

UndoRecord* SnapshotSelectedObjects(DocumentView* view);
UndoRecord* SnapshotInlineObject(DocumentView* view, DocObject* object);
// The object alone, selected or not (an inline one with its paragraph).
UndoRecord* SnapshotObject(DocumentView* view, DocObject* object);
// 1 when a snapshot was made and committed under the type: the change may go ahead.
int SaveSelectedObjectsUndo(DocumentView* view, int32_t type);
int SaveObjectUndo(DocumentView* view, DocObject* object, int32_t type);
// The selected objects of the view's selectable chain in chain order, at most count; 1.
int ListSelectedObjects(DocumentView* view, DocObject** objects, int32_t count);
int32_t CountSelectedObjects(DocumentView* view);
// Frees the copies the record still holds, its paragraph copy and its map.
void FreeObjectSnapshot(ObjectSnapshotRecord* record);
// The exchange of an object snapshot, committed under the partner type; 1 or 0.
int RestoreObjectSnapshot(DocumentView* view, UndoRecord* record, int32_t type);
// The exchange alone; doing it again exchanges everything back. 1, or 0
// with the document as it was.
int ExchangeObjectSnapshot(DocumentView* view, UndoRecord* record, int32_t type);

// Pairs of a copied object: its own, and those of the flows, tables and
// members it holds.
void MapObjectPair(Document* document, PointerMap* map, DocObject* old, DocObject* copy);
void MapFlowPair(Document* document, PointerMap* map, TextFlow* old, TextFlow* copy);
void MapTablePair(Document* document, PointerMap* map, Table* old, Table* copy);
// The new frame takes the old one's place in its chain of linked frames.
int ExchangeFrameLinks(TextFrameObject* old, TextFrameObject* copy);
int ExchangeGroupLinks(GroupObject* old, GroupObject* copy);
