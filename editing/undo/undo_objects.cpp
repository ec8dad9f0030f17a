/*
 * Reverses steps that insert, remove, move or restack objects by trading between two kinds of
 * record: references to objects still in the document, and removed objects that the record owns.
 * Putting removed objects back selects them and commits a reference list under the partner type;
 * undoing a reference list selects its objects and removes them, which commits a record of owned
 * objects. Moves and the object list order instead turn their record around and commit that same
 * record. Data passes through the view's selection, so SelectRecordedObjects has to run before the
 * selection is saved or removed.
 */
#include "editing/undo/undo_objects.h"

#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "document/model/document.h"
#include "document/model/document_hooks.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "document/model/view_hooks.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/clipboard/clipboard.h"
#include "editing/clipboard/clipboard_objects.h"
#include "editing/objects/object_moves.h"
#include "editing/text/frame_links.h"
#include "editing/undo/object_snapshots.h"
#include "editing/undo/undo_history.h"
#include "layout/formatter/object_layout.h"
#include "objects/editing/object_text_cursor.h"
#include "objects/model/object_placement.h"
#include "objects/model/selectable_objects.h"

namespace {

constexpr int kObjectTool = 6;
constexpr int kTextTool = 1;
// RestoreRemovedObjects tells this type from the other removals, to open a single text frame or
// table for typing.
constexpr int32_t kUndoTypeRedoInsertObjects = 27;

// The items share the record's block and start right behind it, so Record must be the full record
// type: from a pointer to the UndoRecord base, record + 1 would land on the record's own fields.
template <typename Record, typename Item>
Item* ItemsAfter(Record* record) {
    return reinterpret_cast<Item*>(record + 1);
}

// The page whose chain the view selects in.
int32_t SelectablePage(DocumentView* view) {
    // An object with page -1 while the view is on page 4 gives 4.
    const DocObject* current = view->currentObject;
    return current && current->page >= 0 ? current->page : view->currentPage;
}

// Valid indexes run from 0 to pageCount - 1: with 3 pages, 2 passes and 3 does not.
bool ValidPage(const Document* document, int32_t page) {
    return document->pages && document->mainFlow && page >= 0 && page < document->mainFlow->pageCount;
}

bool InChain(const DocObject* chain, const DocObject* object) {
    for (; chain; chain = chain->next)
        if (chain == object) return true;
    return false;
}

// An invalid page gives an empty chain, so callers can walk or search the result without a test of
// their own.
DocObject* PageChain(Document* document, int32_t page) {
    return ValidPage(document, page) ? document->pages[page].objects : nullptr;
}

// Of the reference record's own fields only the count is set here; the page and, for a move, the
// distance are up to the caller.
ObjectReferenceRecord* AllocReferences(DocumentView* view, int32_t count) {
    const uint32_t size = sizeof(ObjectReferenceRecord) + static_cast<uint32_t>(count) * sizeof(DocObject*);
    auto* record = static_cast<ObjectReferenceRecord*>(AllocUndoRecord(view, size));
    if (record) record->count = count;
    return record;
}

// Takes over the record: after a failed commit it is freed here, so callers must not use or free
// the pointer they passed in.
UndoRecord* Committed(UndoRecord* record, int32_t type) {
    if (!CommitUndo(type, record, 1)) {
        FreeUndoRecord(type, record);
        return nullptr;
    }
    return record;
}

// The selected objects in chain order, their page taken from the first.
ObjectReferenceRecord* ReferenceSelected(DocumentView* view) {
    // The count sizes the block, so the selection must not change until ListSelectedObjects has
    // filled it.
    const int32_t count = CountSelectedObjects(view);
    if (count < 1) return nullptr;
    ObjectReferenceRecord* record = AllocReferences(view, count);
    if (!record) return nullptr;
    DocObject** objects = ReferencedObjects(record);
    ListSelectedObjects(view, objects, count);
    record->page = objects[0]->page >= 0 ? objects[0]->page : view->currentPage;
    return record;
}

// Takes objects put back out again (a failed restore).
void TakeBack(Document* document, DocObject** objects, int32_t count) {
    // Each object is invalidated while it is still on its page. The array is left as it is, so the
    // record that owns it still lists the objects.
    for (int32_t i = 0; i < count; ++i) {
        InvalidateObject(document, objects[i]);
        DetachObject(document, objects[i]);
        RemoveObject(document, objects[i]);
    }
}

ObjectListItem ListItemOf(DocObject* object) { return {object, object->orderNumber, object->displayFlags}; }

// The recorded order goes into the document's list and the list's order
// into the record. False when there was no memory for it.
bool ExchangeListOrder(Document* document, ObjectListItem* items, int32_t count) {
    // The extra item keeps the request above zero bytes when the list is empty.
    auto* current = static_cast<ObjectListItem*>(MemAlloc(static_cast<uint32_t>(count + 1) * sizeof(ObjectListItem)));
    if (!current) return false;
    // The present places are copied before the first is overwritten, because the loop below
    // changes the list and the order numbers. With the list A, B numbered 1, 2 and a record of B,
    // A numbered 1, 2, the list becomes B, A and the record A, B; a second call turns both round
    // again.
    for (int32_t i = 0; i < count; ++i) current[i] = ListItemOf(document->objectList[i]);
    for (int32_t i = 0; i < count; ++i) {
        document->objectList[i] = items[i].object;
        items[i].object->orderNumber = items[i].orderNumber;
        if (items[i].object->displayFlags != items[i].displayFlags) {
            items[i].object->displayFlags = items[i].displayFlags;
            InvalidateObject(document, items[i].object);
        }
        items[i] = current[i];
    }
    MemFree(current);
    return true;
}

}  // namespace

DocObject** ReferencedObjects(ObjectReferenceRecord* record) {
    return ItemsAfter<ObjectReferenceRecord, DocObject*>(record);
}

ObjectListItem* ObjectListItems(ObjectListOrderRecord* record) {
    return ItemsAfter<ObjectListOrderRecord, ObjectListItem>(record);
}

RemovedObjectItem* RemovedObjectItems(RemovedObjectsRecord* record) {
    return ItemsAfter<RemovedObjectsRecord, RemovedObjectItem>(record);
}

UndoRecord* SaveSelectedObjectListUndo(DocumentView* view, int32_t type) {
    ObjectReferenceRecord* record = ReferenceSelected(view);
    return record ? Committed(record, type) : nullptr;
}

UndoRecord* SaveObjectMoveUndo(DocumentView* view, int32_t type, int32_t dx, int32_t dy) {
    ObjectReferenceRecord* record = ReferenceSelected(view);
    if (!record) return nullptr;
    record->dx = dx;
    record->dy = dy;
    return Committed(record, type);
}

UndoRecord* SaveObjectOrderUndo(DocumentView* view, int32_t type) {
    Document* document = view->document;
    const int32_t page = SelectablePage(view);
    if (!ValidPage(document, page)) return nullptr;
    int32_t count = 0;
    // The chain is walked twice, to size the block and then to fill it. An empty page gives a
    // count of 0 and still commits a record.
    for (DocObject* o = PageChain(document, page); o; o = o->next) ++count;
    ObjectReferenceRecord* record = AllocReferences(view, count);
    if (!record) return nullptr;
    record->page = page;
    DocObject** objects = ReferencedObjects(record);
    for (DocObject* o = PageChain(document, page); o; o = o->next) *objects++ = o;
    return Committed(record, type);
}

UndoRecord* SaveRemovedObjectsUndo(DocumentView* view, int32_t count) {
    if (count < 1) return nullptr;
    const uint32_t size = sizeof(RemovedObjectsRecord) + static_cast<uint32_t>(count) * sizeof(RemovedObjectItem);
    auto* record = static_cast<RemovedObjectsRecord*>(AllocUndoRecord(view, size));
    if (!record) return nullptr;
    // A provisional page: RecordRemovedObject replaces it with the first object's page when that
    // is not negative.
    record->page = SelectablePage(view);
    // The pointer array is allocated apart from the record, so ReleaseHeldArray can drop it alone
    // once the objects are back.
    record->objects =
        static_cast<DocObject**>(PoolAllocPointers(view->document->textPool, static_cast<uint32_t>(count)));
    if (!record->objects) {
        MemFree(record);
        return nullptr;
    }
    return record;
}

// Has to run while the object is still in its chain, because object->previous is the place it will
// return to.
void RecordRemovedObject(UndoRecord* undo, int32_t index, DocObject* object) {
    auto* record = static_cast<RemovedObjectsRecord*>(undo);
    record->objects[index] = object;
    RemovedObjectItems(record)[index].previous = object->previous;
    if (index == 0 && object->page >= 0) record->page = object->page;
    // The count follows the highest index recorded: a removal of 5 objects that stops after index
    // 1 leaves a count of 2, covering just the objects it reached.
    if (index + 1 > record->count) record->count = index + 1;
}

void RecordRemovedFrameLinks(DocumentView* view, UndoRecord* undo, int32_t index, DocObject* object) {
    RemovedObjectItem& item = RemovedObjectItems(static_cast<RemovedObjectsRecord*>(undo))[index];
    // Zero stands for no neighbour; RelinkRemovedFrames does nothing when both positions are zero
    // in each item.
    item.previousFrame = item.nextFrame = 0;
    if (!IsLinkedFrame(object)) return;
    int32_t limit = 0;
    DocObject* chain = GetSelectableObjects(view, &limit);
    const auto* frame = static_cast<const TextFrameObject*>(object);
    item.previousFrame = FrameChainIndex(chain, frame->previousFrame);
    item.nextFrame = FrameChainIndex(chain, frame->nextFrame);
}

// Copies the list as it stands, so it has to be called before the order or the display flags
// change.
UndoRecord* SaveObjectListOrderUndo(DocumentView* view) {
    Document* document = view->document;
    const int32_t count = document->objectCount;
    const uint32_t size = sizeof(ObjectListOrderRecord) + static_cast<uint32_t>(count) * sizeof(ObjectListItem);
    auto* record = static_cast<ObjectListOrderRecord*>(AllocUndoRecord(view, size));
    if (!record) return nullptr;
    record->count = count;
    ObjectListItem* items = ObjectListItems(record);
    for (int32_t i = 0; i < count; ++i) items[i] = ListItemOf(document->objectList[i]);
    return record;
}

int SelectRecordedObjects(DocumentView* view, DocObject** objects, int32_t count, int32_t page) {
    if (count < 1) return 0;
    Document* document = view->document;
    const bool pageObject = (objects[0]->flags & kObjectPageObject) != 0;
    // The old selection is dropped through SelectObjectInView first, because the walk below
    // reaches just one chain and would not clear marks elsewhere.
    if (page != view->currentPage || (pageObject && objects[0] != view->currentObject)) {
        SelectObjectInView(view, nullptr, 0);
        view->currentPage = page;
    }
    // A page object is selected alone, walking on from itself.
    int32_t next = 0;
    for (DocObject* o = pageObject ? objects[0] : PageChain(document, page); o; o = o->next) {
        // One pass marks the listed objects and unmarks the rest. It compares with the next listed
        // object alone, so the list must be in chain order: for the chain A, B, C, D the list B, D
        // selects both, while D, B would select D and miss B. The last match becomes the current
        // object.
        if (next < count && o == objects[next]) {
            o->selected |= kObjectSelectedBit;
            view->currentObject = o;
            ++next;
        } else {
            o->selected &= ~kObjectSelectedBit;
        }
    }
    view->selectedObjectCount = next;
    if (next > 0) view->selectionKind = kSelectionObjects;
    if (IsObjectSelectingTool(view->tool)) InvalidateObject(document, objects[0]);
    return 1;
}

namespace {

// Frames taken out of their chains go back into them. A chain that cannot
// be rebuilt leaves its frames unlinked, each with the text it holds.
void RelinkRemovedFrames(DocumentView* view, RemovedObjectsRecord* record) {
    RemovedObjectItem* items = RemovedObjectItems(record);
    bool linked = false;
    for (int32_t i = 0; i < record->count; ++i) linked = linked || items[i].previousFrame || items[i].nextFrame;
    if (!linked) return;
    auto* slots = static_cast<FrameLinkSlot*>(MemAlloc(static_cast<uint32_t>(record->count) * sizeof(FrameLinkSlot)));
    if (!slots) return;
    for (int32_t i = 0; i < record->count; ++i)
        slots[i] = {record->objects[i], items[i].previousFrame, items[i].nextFrame};
    RestoreFrameLinks(view, slots, record->count);
    MemFree(slots);
}

// Puts the record's objects back at their places, selected; false, with
// none of them back, when one cannot go.
bool ReinsertRemovedObjects(DocumentView* view, RemovedObjectsRecord* record) {
    Document* document = record->document;
    DocObject** objects = record->objects;
    const int32_t count = record->count;
    if (!objects || count < 1 || !ValidPage(document, record->page)) return false;
    RemovedObjectItem* items = RemovedObjectItems(record);
    // The removal took them in chain order, each after its predecessor among
    // those still there: the last taken goes back first. A predecessor no
    // longer on the page leaves the object at the chain's head.
    for (int32_t i = count - 1; i >= 0; --i) {
        DocObject* object = objects[i];
        const int32_t page = object->page >= 0 ? object->page : record->page;
        DocObject* previous = items[i].previous;
        const bool pageObject = (object->flags & kObjectPageObject) != 0;
        if (previous && (pageObject || !InChain(PageChain(document, page), previous))) previous = nullptr;
        object->next = object->previous = nullptr;
        if (!AddObject(document, object, kAddObjectNormal)) {
            // The objects after i are the ones already back: of 4 objects, a failure at index 1
            // takes out indexes 2 and 3.
            TakeBack(document, objects + i + 1, count - i - 1);
            return false;
        }
        if (!LinkObjectToPage(document, object, previous, page, pageObject ? 1 : 0)) {
            // This object was added but not linked to a page, so it needs no detaching.
            RemoveObject(document, object);
            TakeBack(document, objects + i + 1, count - i - 1);
            return false;
        }
        object->page = page;
        FormatObject(view, object, true);
        object->selected = 0;
        InvalidateObject(document, object);
    }
    SelectRecordedObjects(view, objects, count, objects[0]->page);
    // Frame links wait until the last object is in, because a neighbour may be another object of
    // the same record.
    RelinkRemovedFrames(view, record);
    return true;
}

// The record no longer holds the objects it put back.
void ReleaseHeldArray(RemovedObjectsRecord* record) {
    // Must run before the record is freed: FreeRemovedObjects destroys what the array lists, and a
    // null array makes it return at once.
    PoolFree(record->objects);
    record->objects = nullptr;
}

}  // namespace

int PutBackRemovedObjects(DocumentView* view, UndoRecord* undo) {
    auto* record = static_cast<RemovedObjectsRecord*>(undo);
    const bool back = ReinsertRemovedObjects(view, record);
    if (back) ReleaseHeldArray(record);
    FreeUndoRecord(kUndoTypeDeleteObjects, record);
    return back ? 1 : 0;
}

int RestoreRemovedObjects(DocumentView* view, UndoRecord* undo, int32_t type) {
    auto* record = static_cast<RemovedObjectsRecord*>(undo);
    Document* document = record->document;
    if (!ReinsertRemovedObjects(view, record)) return 0;
    DocObject** objects = record->objects;
    const int32_t count = record->count;
    DocObject* single = count == 1 ? objects[0] : nullptr;
    // EnterObjectText stands last in the condition because it acts on the view; if it refuses, the
    // object tool is set as in the other cases.
    if (type == kUndoTypeRedoInsertObjects && single &&
        (single->kind == kObjectTextFrame || single->kind == kObjectTable) &&
        EnterObjectText(view, single, kEnterAtStart))
        SetViewToolOf(view, kTextTool, 0);
    else
        SetViewToolOf(view, kObjectTool, 0);
    // The objects are the document's again; the reference list that removes
    // them once more takes the step's place.
    if (!SaveSelectedObjectListUndo(view, UndoPartnerType(type))) {
        // The new step was not stored, so the objects leave the document again. The array has not
        // been released, so the record holds them as before.
        TakeBack(document, objects, count);
        SelectObjectInView(view, nullptr, 0);
        view->selectedObjectCount = 0;
        return 0;
    }
    ReleaseHeldArray(record);
    FreeUndoRecord(type, record);
    return 1;
}

int RestoreSelectedObjectList(DocumentView* view, UndoRecord* undo, int32_t type) {
    auto* record = static_cast<ObjectReferenceRecord*>(undo);
    Document* document = record->document;
    DocObject** objects = ReferencedObjects(record);
    // Tested before anything is selected, so a missing object ends the step with the view
    // untouched. The test reads each object's page, so the pointers must be live; RemapUndoRecords
    // updates them when objects are replaced by copies.
    for (int32_t i = 0; i < record->count; ++i)
        if (!InChain(PageChain(document, objects[i]->page), objects[i]) && !(objects[i]->flags & kObjectPageObject))
            return 0;
    if (!SelectRecordedObjects(view, objects, record->count, record->page)) return 0;
    // The removal commits its own record of the partner type in the step's place.
    if (!CopyCutOrDeleteObjects(document, view, 2, UndoPartnerType(type))) return 0;
    FreeUndoRecord(type, record);
    return 1;
}

int RestoreObjectMove(DocumentView* view, UndoRecord* undo, int32_t type) {
    auto* record = static_cast<ObjectReferenceRecord*>(undo);
    DocObject** objects = ReferencedObjects(record);
    for (int32_t i = 0; i < record->count; ++i)
        if (!InChain(PageChain(record->document, objects[i]->page), objects[i]) &&
            !(objects[i]->flags & kObjectPageObject))
            return 0;
    if (!SelectRecordedObjects(view, objects, record->count, record->page)) return 0;
    // A move by dx 10 is undone by a shift of -10, and the record then holds -10, so performing it
    // again shifts by +10.
    ShiftObjects(record->document, objects, record->count, -record->dx, -record->dy);
    record->dx = -record->dx;
    record->dy = -record->dy;
    if (!CommitUndo(UndoPartnerType(type), record, 1)) {
        // The stored distance is already negated, so this shift cancels the one above; then the
        // signs go back too.
        ShiftObjects(record->document, objects, record->count, -record->dx, -record->dy);
        record->dx = -record->dx;
        record->dy = -record->dy;
        return 0;
    }
    return 1;
}

int RestoreObjectOrder(DocumentView* view, UndoRecord* undo, int32_t type) {
    auto* record = static_cast<ObjectReferenceRecord*>(undo);
    Document* document = record->document;
    DocObject** objects = ReferencedObjects(record);
    const int32_t page = record->page;
    if (!ValidPage(document, page)) return 0;
    for (int32_t i = 0; i < record->count; ++i)
        if (!InChain(PageChain(document, page), objects[i])) return 0;
    const int32_t current = view->currentPage;
    view->currentPage = page;
    // SaveObjectOrderUndo takes its page from SelectablePage, which prefers the current object's
    // page. With none current, the page set above counts.
    view->currentObject = nullptr;
    UndoRecord* now = SaveObjectOrderUndo(view, UndoPartnerType(type));
    view->currentPage = current;
    if (!now) return 0;
    SetViewToolOf(view, kObjectTool, 0);
    // Each object goes to the head, so the last recorded goes first: for a record A, B, C the
    // chain starts with C, then B, C, then A, B, C. Objects on the page that the record does not
    // list end up behind these.
    for (int32_t i = record->count - 1; i >= 0; --i) {
        UnlinkObjectFromPage(document, objects[i]);
        LinkObjectToPage(document, objects[i], nullptr, page, 0);
        InvalidateObject(document, objects[i]);
    }
    FreeUndoRecord(type, record);
    return 1;
}

int RestoreObjectListOrder(DocumentView* view, UndoRecord* undo, int32_t type) {
    auto* record = static_cast<ObjectListOrderRecord*>(undo);
    Document* document = record->document;
    ObjectListItem* items = ObjectListItems(record);
    // The list must hold the same objects, only in another order.
    if (record->count != document->objectCount) return 0;
    // With equal counts and no object listed twice, finding each recorded object proves that both
    // hold the same set.
    for (int32_t i = 0; i < record->count; ++i) {
        bool found = false;
        for (int32_t j = 0; j < document->objectCount && !found; ++j)
            found = document->objectList[j] == items[i].object;
        if (!found) return 0;
    }
    if (!ExchangeListOrder(document, items, record->count)) return 0;
    if (!CommitUndo(UndoPartnerType(type), record, 1)) {
        // The record now holds the order just replaced, so a second exchange brings it back.
        ExchangeListOrder(document, items, record->count);
        return 0;
    }
    // Views are told once the step is stored, so an order that was rolled back is not announced.
    NoteViewObjectListChanged(document, view);
    return 1;
}

// A null array means the objects went back to the document and are not the record's to destroy.
// Clearing the pointer makes a second call do nothing.
void FreeRemovedObjects(RemovedObjectsRecord* record) {
    if (!record->objects) return;
    FreeObjectArray(record->document, record->objects, record->count);
    record->objects = nullptr;
}
