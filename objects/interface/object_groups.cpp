/*
 * Joins the selected objects of a page into a group object and takes a group apart again, both as
 * undoable steps. Grouping and ungrouping share one GroupUndoRecord whose entries change meaning:
 * after grouping they hold the object each member stood behind, after ungrouping the members
 * themselves. RedoGrouping and UndoGrouping pass such a record back to the opposite operation,
 * which rewrites it and commits it under the partner type. Members leave the page chain front to
 * back and must return in reverse, or the remembered neighbours would not be there.
 */
#include "objects/interface/object_groups.h"

#include <algorithm>
#include <cstring>

#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "editing/objects/object_moves.h"
#include "editing/undo/undo_history.h"
#include "layout/painter/object_drawing.h"
#include "objects/editing/object_lifecycle.h"
#include "objects/interface/object_hits.h"
#include "objects/interface/object_relayout.h"
#include "objects/interface/selection/object_finding.h"
#include "objects/interface/selection/object_selection.h"
#include "objects/layout/object_kinds.h"
#include "objects/model/object_placement.h"
#include "objects/model/shape_objects.h"
#include "views/cursor/selection_visibility.h"

namespace {

constexpr int16_t kGroupMargin = 120;

// The capacity is raised to at least 1, so a group without members still gets a real array. All
// entries start as null, which as a predecessor means the start of the chain.
GroupUndoRecord* NewRecord(DocumentView* view, int32_t capacity) {
    auto* record = static_cast<GroupUndoRecord*>(AllocUndoRecord(view, sizeof(GroupUndoRecord)));
    if (!record) return nullptr;
    record->page = 0;
    record->count = 0;
    record->group = nullptr;
    record->capacity = std::max(capacity, 1);
    record->entries = static_cast<DocObject**>(MemAlloc(static_cast<uint32_t>(record->capacity) * sizeof(DocObject*)));
    if (!record->entries) {
        MemFree(record);
        return nullptr;
    }
    for (int32_t i = 0; i < record->capacity; ++i) record->entries[i] = nullptr;
    return record;
}

// Only for a record that was made in the same call and not committed. The group is not freed with
// it.
void FreeNewRecord(GroupUndoRecord* record) {
    MemFree(record->entries);
    MemFree(record);
}

// The old array is freed only after the copy, so a failure leaves the record whole and usable for
// the rollback.
bool Grow(GroupUndoRecord* record) {
    const int32_t capacity = record->capacity + kGroupRecordStep;
    auto** entries = static_cast<DocObject**>(MemAlloc(static_cast<uint32_t>(capacity) * sizeof(DocObject*)));
    if (!entries) return false;
    for (int32_t i = 0; i < capacity; ++i) entries[i] = i < record->capacity ? record->entries[i] : nullptr;
    MemFree(record->entries);
    record->entries = entries;
    record->capacity = capacity;
    return true;
}

bool IsPageObject(const DocObject* object) { return object && (object->flags & kObjectPageObject); }

// The current object decides which chain is meant, so this has to be called before the selection
// changes.
DocObject* PageChain(DocumentView* view, int32_t page) {
    Document* document = view->document;
    if (IsPageObject(view->currentObject)) return GetSectionPageObjects(document, page);
    if (!document->pages || page < 0 || page >= document->mainFlow->pageCount) return nullptr;
    return document->pages[page].objects;
}

DocObject* LastOfChain(DocObject* head) {
    while (head && head->next) head = head->next;
    return head;
}

// Takes the member chain's head back onto the page after the entry; 0 when it cannot be linked.
bool ReturnMember(Document* document, GroupObject* group, DocObject* after, int32_t page, int pageObject) {
    // Linking and adding are two steps, and a failure in either puts the member back into the
    // group, so that it is not lost between page and group.
    DocObject* member = group->firstMember;
    group->firstMember = member->next;
    member->flags &= ~kObjectGroupMember;
    member->next = member->previous = nullptr;
    if (!LinkObjectToPage(document, member, after, page, pageObject)) {
        AddGroupMember(group, member, nullptr);
        return false;
    }
    if (AddObject(document, member, kAddObjectNormal)) return true;
    UnlinkObjectFromPage(document, member);
    AddGroupMember(group, member, nullptr);
    return false;
}

// Puts the members taken so far back where they stood and takes the group
// off the page again: a grouping that fails leaves nothing changed.
void RollBack(Document* document, GroupObject* group, GroupUndoRecord* record, int32_t taken, int32_t page,
              int pageObject) {
    // Runs from the last member taken to the first. The chain head and entries[n - 1] belong
    // together only while the head is the member taken last.
    for (int32_t n = taken; n > 0 && group->firstMember; --n)
        ReturnMember(document, group, record->entries[n - 1], page, pageObject);
    DetachObject(document, group);
    RemoveObject(document, group);
}

}  // namespace

// A null `undo` makes a new group and record; otherwise both come from the record and belong to
// the caller, so failures here free only what is fresh.
int GroupSelectedObjects(DocumentView* view, int32_t type, UndoRecord* undo, int32_t page) {
    Document* document = view->document;
    SetSelectionVisible(view, 0);
    auto* record = static_cast<GroupUndoRecord*>(undo);
    const bool fresh = record == nullptr;
    GroupObject* group = fresh ? nullptr : record->group;
    const int pageObject = IsPageObject(view->currentObject) ? 1 : 0;
    if (fresh) {
        int32_t bounds[4];
        record = SelectedObjectsBounds(view, bounds) ? NewRecord(view, kGroupRecordStep) : nullptr;
        group = record ? static_cast<GroupObject*>(DocumentAlloc(document, sizeof(GroupObject))) : nullptr;
        if (group) std::memset(static_cast<void*>(group), 0, sizeof(GroupObject));
        if (!group) {
            if (record) FreeNewRecord(record);
            SetSelectionVisible(view, 1);
            return 0;
        }
        const int16_t rect[4] = {static_cast<int16_t>(bounds[0]), static_cast<int16_t>(bounds[1]),
                                 static_cast<int16_t>(bounds[2]), static_cast<int16_t>(bounds[3])};
        InitObjectGeometry(kObjectGroup, group, rect, page, kGroupMargin, nullptr);
        // The content corner the members' positions refer to; ReformatGroup measures later shifts
        // from it.
        group->referenceX = bounds[0];
        group->referenceY = bounds[1];
    }
    DocObject* head = PageChain(view, page);
    group->page = page;
    group->firstMember = nullptr;
    group->memberCount = 0;
    // The group goes behind the last object of the chain, and the walk below therefore meets it
    // and has to skip it.
    const bool linked = LinkObjectToPage(document, group, LastOfChain(head), page, pageObject) != 0;
    if (!linked || !AddObject(document, group, fresh ? kAddObjectRenumber : kAddObjectNormal)) {
        if (linked) UnlinkObjectFromPage(document, group);
        if (fresh) {
            PoolFree(group);
            FreeNewRecord(record);
        }
        SetSelectionVisible(view, 1);
        return 0;
    }
    int32_t taken = 0;
    bool failed = false;
    for (DocObject* o = PageChain(view, page); o && !failed;) {
        // Read before the object is detached, as that takes it out of the chain.
        DocObject* next = o->next;
        if (o != group && (o->selected & kObjectSelectedBit)) {
            if (taken == record->capacity && !Grow(record)) {
                failed = true;
                break;
            }
            // Taken while earlier members are already gone. For A B C D with B and C selected,
            // both entries are A; returning C first and then B restores A B C D.
            DocObject* predecessor = o->previous;
            record->entries[taken] = predecessor;
            DetachObject(document, o);
            if (!RemoveObject(document, o)) {
                // This object is not yet counted in `taken`, so it is put back here and the
                // rollback deals only with the others.
                LinkObjectToPage(document, o, predecessor, page, pageObject);
                failed = true;
                break;
            }
            AddGroupMember(group, o, nullptr);
            ++taken;
        }
        o = next;
    }
    record->group = group;
    record->count = taken;
    record->page = page;
    group->memberCount = static_cast<int16_t>(taken);
    // The undo step is part of the operation: without it the members return to their places and
    // the group leaves the page.
    if (failed || taken == 0 || !CommitUndo(type, record, 0)) {
        RollBack(document, group, record, taken, page, pageObject);
        if (fresh) {
            PoolFree(group);
            FreeNewRecord(record);
        }
        SetSelectionVisible(view, 1);
        return 0;
    }
    // The old current object may now be inside the group, so both fields are cleared before the
    // group is selected.
    view->selectedObjectCount = 0;
    view->currentObject = nullptr;
    SelectViewObject(view, group, 0);
    RelayoutAroundObject(document, group, true);
    MarkDocumentChanged(document);
    SetSelectionVisible(view, 1);
    return 1;
}

int UngroupObject(DocumentView* view, GroupObject* group, int32_t type, UndoRecord* undo) {
    Document* document = view->document;
    auto* record = static_cast<GroupUndoRecord*>(undo);
    const bool fresh = record == nullptr;
    if (fresh) {
        record = NewRecord(view, group->memberCount);
        if (!record) return 0;
    }
    // Kept within the record, whose entries are read and rewritten for each member.
    const int32_t count = std::min<int32_t>(group->memberCount, record->capacity);
    record->count = count;
    record->page = group->page;
    const int pageObject = IsPageObject(group) ? 1 : 0;
    SetSelectionVisible(view, 0);
    InvalidateObject(document, group);
    SelectViewObject(view, nullptr, 0);
    for (int32_t n = count; n > 0 && group->firstMember; --n) {
        DocObject* member = group->firstMember;
        if (!ReturnMember(document, group, record->entries[n - 1], record->page, pageObject)) {
            // Counts the members still inside, including the one that failed: with 3 members and a
            // failure on the second, `n` is 2.
            group->memberCount = static_cast<int16_t>(n);
            if (fresh) FreeNewRecord(record);
            SetSelectionVisible(view, 1);
            return 0;
        }
        // The predecessor has been used by now, and its place takes the member, which RedoGrouping
        // needs to select the same objects again.
        record->entries[n - 1] = member;
        // The first member replaces the selection and the others are added to it.
        SelectViewObject(view, member, n == count ? 0 : 1);
        InvalidateObject(document, member);
    }
    DetachObject(document, group);
    RemoveObject(document, group);
    // The members are on the page now, so the group, which may live on in the undo record, must
    // not point at them.
    group->firstMember = nullptr;
    group->memberCount = 0;
    record->group = group;
    if (!CommitUndo(type, record, 0) && fresh) {
        // No room for the step: the group is gone for good.
        DestroyObject(document, group);
        FreeNewRecord(record);
    }
    MarkDocumentChanged(document);
    SetSelectionVisible(view, 1);
    return 1;
}

// Needs a record left by UngroupObject. Its members are selected first, because
// GroupSelectedObjects finds them by their selection and overwrites the entries with predecessors.
int RedoGrouping(DocumentView* view, UndoRecord* undo, int32_t type) {
    auto* record = static_cast<GroupUndoRecord*>(undo);
    if (!record->group || record->count < 1) return 0;
    SelectViewObject(view, nullptr, 0);
    for (int32_t i = 0; i < record->count; ++i)
        if (record->entries[i]) SelectViewObject(view, record->entries[i], i > 0 ? 1 : 0);
    return GroupSelectedObjects(view, UndoPartnerType(type), record, record->page);
}

// Needs a record left by GroupSelectedObjects, whose entries say where each member goes back.
int UndoGrouping(DocumentView* view, UndoRecord* undo, int32_t type) {
    auto* record = static_cast<GroupUndoRecord*>(undo);
    if (!record->group) return 0;
    return UngroupObject(view, record->group, UndoPartnerType(type), record);
}

int GroupOrUngroupCommand(DocumentView* view) {
    DocObject* current = view->currentObject;
    if (!current) return 0;
    if (view->selectedObjectCount > 1) return GroupSelectedObjects(view, kUndoTypeGroup, nullptr, current->page);
    if (view->selectedObjectCount == 1 && current->kind == kObjectGroup)
        return UngroupObject(view, static_cast<GroupObject*>(current), kUndoTypeUngroup, nullptr);
    return 0;
}

namespace {

// Goes down into nested groups, so that members at every depth carry the page of the outermost
// group.
void GiveGroupPage(GroupObject* group) {
    for (DocObject* member = group->firstMember; member; member = member->next) {
        member->page = group->page;
        if (member->kind == kObjectGroup) GiveGroupPage(static_cast<GroupObject*>(member));
    }
}

}  // namespace

// Brings the members after the group once it has moved. With the reference at 100, x at 50 and a
// left margin of 120, the content starts at 170 and the members shift by 70. The reference is then
// updated, so a second call without a move shifts by 0.
void ReformatGroup(GroupObject* group) {
    const int32_t x = group->x + group->margins[0], y = group->y + group->margins[1];
    const int32_t dx = x - group->referenceX, dy = y - group->referenceY;
    for (DocObject* member = group->firstMember; member; member = member->next) ShiftObject(member, dx, dy);
    group->referenceX = x;
    group->referenceY = y;
    GiveGroupPage(group);
}
