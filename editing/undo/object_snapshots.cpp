/*
 * Takes copies of objects before an edit and later swaps them with the live ones, so that one
 * record serves both undo and redo. A floating object is copied as a whole. An inline one is saved
 * through a copy of its anchoring paragraph, and the restore puts that paragraph back by its
 * index. While copying, each record fills a map of old and new pointers, which the exchange hands
 * to RemapUndoRecords once the swap has succeeded. After a swap the record holds whatever left the
 * document, and freeing the record destroys that side.
 */
#include "editing/undo/object_snapshots.h"

#include "base/memory/allocator.h"
#include "document/model/document.h"
#include "document/model/document_hooks.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_hooks.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/text/object_copies.h"
#include "editing/text/paragraph_chains.h"
#include "editing/text/paragraph_copy.h"
#include "editing/text/text_units.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_perform.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/object_layout.h"
#include "objects/editing/object_lifecycle.h"
#include "objects/editing/object_text_cursor.h"
#include "objects/model/object_placement.h"
#include "objects/model/selectable_objects.h"
#include "objects/model/shape_objects.h"
#include "tables/model/table.h"

namespace {

constexpr int32_t kObjectTool = 6;

// Of the types handled here only these bring the object tool back on a restore; type 34, for
// example, gets tool 1.
bool IsObjectToolType(int32_t type) { return (type >= 30 && type <= 33) || type == 138 || type == 139; }

// Where an inline object is anchored, by its kind; false for kinds that have no anchor.
bool InlineAnchorOf(Document* document, DocObject* object, TextFlow** flow, Paragraph** paragraph, int32_t* line) {
    switch (object->kind) {
        case kObjectTextFrame:
            *flow = object->anchorFlow ? object->anchorFlow : document->mainFlow;
            *line = object->anchorLine;
            break;
        // A table gets no fallback to the main flow, so one without an anchor flow fails the final
        // test. Its line is 0, which makes the saved unit that of the paragraph's first line.
        case kObjectTable:
            *flow = object->anchorFlow;
            *line = 0;
            break;
        case kObjectPicture:
        case kObjectOle:
        case kObjectRule:
        case kObjectCheckBox:
        case kObjectDropDown:
        case kObjectFormField3:
            *flow = object->anchorFlow ? object->anchorFlow : document->mainFlow;
            *line = object->anchorLine;
            break;
        default:
            return false;
    }
    *paragraph = object->anchorParagraph;
    return *flow && *paragraph;
}

// Slot 2*i holds the object in the document and slot 2*i+1 its counterpart outside it. Only the
// second is destroyed, and it is cleared so that a repeated call skips it.
void DestroyCopies(Document* document, DocObject** pairs, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        if (pairs[2 * i + 1]) DestroyObject(document, pairs[2 * i + 1]);
        pairs[2 * i + 1] = nullptr;
    }
}

// The inline form: the copy of the anchoring paragraph takes the current one's place.
int RestoreInlineSnapshot(DocumentView* view, ObjectSnapshotRecord* record) {
    Document* document = record->document;
    TextFlow* flow = record->inlineFlow;
    // The paragraph is looked up by index because the one copied at snapshot time may since have
    // been replaced. No paragraph there means 0, before anything has changed.
    Paragraph* current = ParagraphAtIndex(flow, record->inlineIndex);
    if (!current) return 0;
    ShowViewSelection(view, 0);
    view->selectionKind = kSelectionCaret;
    Paragraph* copy = record->inlineParagraph;
    copy->ordinal = current->ordinal;
    // The copy goes in behind the current paragraph first, and then the run from current up to,
    // but not including, the copy is taken out. The copy thus ends up in the same place, and the
    // flow is not left without a paragraph in between.
    LinkParagraphsAfter(flow, current, copy);
    UnlinkParagraphs(flow, current, copy);
    // The removed paragraph must not point into the flow any more, since the record keeps it as a
    // chain of its own.
    current->next = current->previous = nullptr;
    RegisterChainObjects(document, current, 0);
    RegisterChainObjects(document, copy, 1);
    // The record now owns the paragraph that was taken out, so running the same exchange again
    // puts it back.
    record->inlineParagraph = current;
    // The selection may still refer to the paragraph just removed, so the caret is set to the
    // start of the copy before the view is scrolled.
    TextPosition start{};
    start.paragraph = copy;
    start.ordinal = copy->ordinal;
    SetViewSelection(flow, view, &start, &start);
    InvalidateFlowLayout(flow, &start, 0);
    ScrollViewCursorIntoView(view, 1);
    view->currentObject = nullptr;
    view->currentTable = nullptr;
    // The saved unit is turned into an offset in the copy's own text. If that lies at or past the
    // end, no anchor is read and the view stays without a current object.
    const uint16_t at = OffsetOfCharIndex(copy, record->inlineUnit);
    DocObject* object = at < copy->length ? ReadObjectAnchor(document, copy->text + at, copy->length - at) : nullptr;
    if (object) {
        EnterObjectText(view, object, kEnterAtStart);
        view->currentObject = object;
        // The table's anchor fields are pointed at the copy here, because InlineAnchorOf depends
        // on them for the next snapshot.
        if (object->kind == kObjectTable) {
            object->anchorParagraph = copy;
            object->anchorFlow = flow;
            view->currentTable = static_cast<TableObject*>(object)->table;
        }
    }
    SetViewToolOf(view, 1, 0);
    return 1;
}

// Exchanges pairs first..last-1; on a failure the pairs already exchanged
// are exchanged back, so the document is left as it was. 1 or 0.
int ExchangePairs(DocumentView* view, ObjectSnapshotRecord* record, int32_t first, int32_t last) {
    Document* document = record->document;
    DocObject** pairs = ObjectSnapshotPairs(record);
    for (int32_t i = first; i < last; ++i) {
        DocObject* object = pairs[2 * i];
        DocObject* copy = pairs[2 * i + 1];
        copy->selected &= ~kObjectSelectedBit;
        InvalidateObject(document, object);
        // The copy is linked in while the old object is still in place, as its page and position
        // in the list are taken from it. The old one is detached further down.
        if (!LinkObjectToPage(document, copy, object, object->page, (object->flags & kObjectPageObject) ? 1 : 0)) {
            // Pair i is left out because its slots have not been swapped yet. A failure at i = 2
            // exchanges pairs 0 and 1 back, and their swapped slots make the same code run in
            // reverse.
            ExchangePairs(view, record, first, i);
            return 0;
        }
        InvalidateObject(document, copy);
        // Chain links move before the text is entered and before the old object is detached. By
        // then the copy holds the chain's flow, and the old frame has only its own flow and no
        // neighbours.
        if (IsLinkedFrame(object))
            ExchangeFrameLinks(static_cast<TextFrameObject*>(object), static_cast<TextFrameObject*>(copy));
        else if (object->kind == kObjectGroup)
            ExchangeGroupLinks(static_cast<GroupObject*>(object), static_cast<GroupObject*>(copy));
        if (i == 0) {
            EnterObjectText(view, copy, kEnterAtStart);
            view->currentObject = copy;
        }
        SelectObjectInView(view, copy, i > 0);
        InvalidateObject(document, object);
        DetachObject(document, object);
        FormatObject(view, copy, true);
        InvalidateObject(document, copy);
        // The slots change roles, so slot 2*i again names the object in the document and the next
        // exchange needs no direction flag.
        pairs[2 * i] = copy;
        pairs[2 * i + 1] = object;
    }
    return 1;
}

int RestoreObjectPairs(DocumentView* view, ObjectSnapshotRecord* record, int32_t type) {
    SetViewToolOf(view, IsObjectToolType(type) ? kObjectTool : 1, 0);
    // With several pairs the view is attached to the main flow first; if that fails, no pair has
    // been touched.
    if (record->count > 1 && !AttachViewToFlow(record->document->mainFlow, view)) return 0;
    return ExchangePairs(view, record, 0, record->count);
}

}  // namespace

// The pairs start directly behind the record in the same block, so they are freed with it and need
// no pointer of their own.
DocObject** ObjectSnapshotPairs(ObjectSnapshotRecord* record) { return reinterpret_cast<DocObject**>(record + 1); }

namespace {

// A record for n objects; copies go in with AddSnapshotPair.
ObjectSnapshotRecord* NewObjectSnapshot(DocumentView* view, int32_t n) {
    // Two pointers for each object: n = 3 reserves room for six. The count starts at 0 and grows
    // with each finished pair, so a partly filled record can be freed at any point.
    const uint32_t size = sizeof(ObjectSnapshotRecord) + static_cast<uint32_t>(2 * n) * sizeof(DocObject*);
    auto* record = static_cast<ObjectSnapshotRecord*>(AllocUndoRecord(view, size));
    if (record) record->count = 0;
    return record;
}

// The object and its copy as the record's next pair; false (the record
// freed) when the copy cannot be made.
bool AddSnapshotPair(Document* document, ObjectSnapshotRecord* record, DocObject* object) {
    // On failure the record is gone, with the copies made so far, so the caller must return
    // without touching it.
    DocObject* copy = CopyObjectBetweenDocuments(document, document, object, 1);
    if (!copy) {
        FreeObjectSnapshot(record);
        MemFree(record);
        return false;
    }
    DocObject** pairs = ObjectSnapshotPairs(record);
    pairs[2 * record->count] = object;
    pairs[2 * record->count + 1] = copy;
    ++record->count;
    MapObjectPair(document, &record->map, object, copy);
    return true;
}

}  // namespace

UndoRecord* SnapshotSelectedObjects(DocumentView* view) {
    DocObject* current = view->currentObject;
    // An inline current object takes precedence over the selection, and the other selected objects
    // are then not saved.
    if (current && (current->flags & kObjectInline)) return SnapshotInlineObject(view, current);
    const int32_t n = view->selectedObjectCount;
    if (n < 1) return nullptr;
    ObjectSnapshotRecord* record = NewObjectSnapshot(view, n);
    if (!record) return nullptr;
    int32_t limit = 0;
    // The block has room for n pairs, so the walk stops at n even if more objects carry the
    // selected bit. The limit set by GetSelectableObjects bounds the chain as well.
    for (DocObject* object = GetSelectableObjects(view, &limit); object && record->count < n && limit != 0;
         object = object->next, --limit) {
        if ((object->selected & kObjectSelectedBit) && !AddSnapshotPair(view->document, record, object)) return nullptr;
    }
    return record;
}

UndoRecord* SnapshotObject(DocumentView* view, DocObject* object) {
    if (object->flags & kObjectInline) return SnapshotInlineObject(view, object);
    ObjectSnapshotRecord* record = NewObjectSnapshot(view, 1);
    if (!record || !AddSnapshotPair(view->document, record, object)) return nullptr;
    return record;
}

UndoRecord* SnapshotInlineObject(DocumentView* view, DocObject* object) {
    Document* document = view->document;
    TextFlow* flow = nullptr;
    Paragraph* paragraph = nullptr;
    int32_t line = 0;
    if (!InlineAnchorOf(document, object, &flow, &paragraph, &line)) return nullptr;
    auto* record = static_cast<ObjectSnapshotRecord*>(AllocUndoRecord(view, sizeof(ObjectSnapshotRecord)));
    if (!record) return nullptr;
    uint16_t lineStart = 0;
    // A line number outside the paragraph's laid out lines leaves the start at 0, the beginning of
    // the paragraph.
    if (paragraph->lineCount > 0 && line >= 0 && line < paragraph->lineCount)
        lineStart = paragraph->lines[line].textOffset;
    record->inlineUnit = CharIndexOfOffset(paragraph, lineStart);
    record->inlineParagraph = CopyParagraph(document, document, paragraph, 0);
    if (!record->inlineParagraph) {
        MemFree(record);
        return nullptr;
    }
    MapParagraphObjects(document, &record->map, paragraph, record->inlineParagraph);
    record->inlineFlow = flow;
    // Kept as an index, since the paragraph itself leaves the flow when the snapshot is exchanged.
    record->inlineIndex = ParagraphIndexInFlow(flow, paragraph);
    return record;
}

namespace {

// Takes ownership of the record: a failed commit frees it here. A null record, from a snapshot
// that could not be made, gives 0, so the caller must not go ahead with its change.
int CommitSnapshot(UndoRecord* record, int32_t type) {
    if (!record) return 0;
    if (!CommitUndo(type, record, 1)) {
        FreeUndoRecord(type, record);
        return 0;
    }
    return 1;
}

}  // namespace

int SaveSelectedObjectsUndo(DocumentView* view, int32_t type) {
    return CommitSnapshot(SnapshotSelectedObjects(view), type);
}

int SaveObjectUndo(DocumentView* view, DocObject* object, int32_t type) {
    return CommitSnapshot(SnapshotObject(view, object), type);
}

// The result does not tell how many were found, and entries past the last match keep their old
// contents. CountSelectedObjects makes the same walk and gives the size to allocate.
int ListSelectedObjects(DocumentView* view, DocObject** objects, int32_t count) {
    int32_t limit = 0;
    int32_t listed = 0;
    for (DocObject* object = GetSelectableObjects(view, &limit); object && listed < count && limit != 0;
         object = object->next, --limit) {
        if (object->selected & kObjectSelectedBit) objects[listed++] = object;
    }
    return 1;
}

int32_t CountSelectedObjects(DocumentView* view) {
    int32_t limit = 0;
    int32_t count = 0;
    for (DocObject* object = GetSelectableObjects(view, &limit); object && limit != 0; object = object->next, --limit)
        if (object->selected & kObjectSelectedBit) ++count;
    return count;
}

void FreeObjectSnapshot(ObjectSnapshotRecord* record) {
    // The record block itself stays allocated; AddSnapshotPair, for one, frees it afterwards.
    DestroyCopies(record->document, ObjectSnapshotPairs(record), record->count);
    if (record->inlineParagraph) FreeParagraph(record->document, record->inlineParagraph, 0);
    record->inlineParagraph = nullptr;
    ClearPointerMap(&record->map);
}

int ExchangeObjectSnapshot(DocumentView* view, UndoRecord* undo, int32_t type) {
    auto* record = static_cast<ObjectSnapshotRecord*>(undo);
    const int exchanged =
        record->inlineParagraph ? RestoreInlineSnapshot(view, record) : RestoreObjectPairs(view, record, type);
    if (!exchanged) return 0;
    // Other undo records may still name the objects or paragraphs that were swapped out, so they
    // are remapped, but only after the exchange has succeeded.
    RemapUndoRecords(record->document, record, &record->map, nullptr);
    return 1;
}

int RestoreObjectSnapshot(DocumentView* view, UndoRecord* record, int32_t type) {
    if (!ExchangeObjectSnapshot(view, record, type)) return 0;
    return CommitUndo(UndoPartnerType(type), record, 0);
}

void MapObjectPair(Document* document, PointerMap* map, DocObject* old, DocObject* copy) {
    if (!old || !copy) return;
    AddObjectPair(document, map, old, copy);
    switch (old->kind) {
        case kObjectTextFrame:
            // The flow of a linked frame is not paired, because ExchangeFrameLinks hands that same
            // flow to the copy and it stays in the document.
            if (!IsLinkedFrame(old))
                MapFlowPair(document, map, static_cast<TextFrameObject*>(old)->flow,
                            static_cast<TextFrameObject*>(copy)->flow);
            break;
        case kObjectTable:
            MapTablePair(document, map, static_cast<TableObject*>(old)->table, static_cast<TableObject*>(copy)->table);
            break;
        case kObjectGroup: {
            DocObject* a = static_cast<GroupObject*>(old)->firstMember;
            DocObject* b = static_cast<GroupObject*>(copy)->firstMember;
            // Members are matched by position, and nested groups recurse through the same call.
            for (; a && b; a = a->next, b = b->next) MapObjectPair(document, map, a, b);
            break;
        }
        default:
            break;
    }
}

void MapFlowPair(Document* document, PointerMap* map, TextFlow* old, TextFlow* copy) {
    if (!old || !copy) return;
    AddFlowPair(document, map, old, copy);
    MapParagraphChains(document, map, old->firstParagraph, copy->firstParagraph);
}

void MapTablePair(Document* document, PointerMap* map, Table* old, Table* copy) {
    if (!old || !copy) return;
    AddTablePair(document, map, old, copy);
    // Cells are matched by index up to the shorter table: 6 old cells against 4 copied ones pairs
    // 0 to 3. The old cell's kind decides which content is followed.
    for (int32_t i = 0; i < old->cellCount && i < copy->cellCount; ++i) {
        const TableCell& a = old->cells[i];
        const TableCell& b = copy->cells[i];
        switch (a.flags & kCellKindMask) {
            case kCellText:
                MapFlowPair(document, map, a.flow, b.flow);
                break;
            case kCellNestedTable:
                MapTablePair(document, map, a.nested, b.nested);
                break;
            default:
                break;
        }
    }
}

// The copy takes over the chain's flow and the old frame gets the copy's separate one. Afterwards
// the old frame looks as the copy did before, so calling this with the roles reversed restores the
// chain.
int ExchangeFrameLinks(TextFrameObject* old, TextFrameObject* copy) {
    TextFlow* shared = old->flow;
    TextFlow* former = copy->flow;
    copy->flow = shared;
    old->flow = former;
    // Only the chain's first frame owns the flow; for a later one the owner is another frame and
    // must stay.
    if (old->blockIndex == 0 && shared) shared->owner = copy;
    if (former) former->owner = old;
    // Each frame of a chain has the page record at its block index, while a separate flow uses
    // record 0. For block 2 of a four-page flow, record 2 changes places with the other flow's
    // record 0.
    if (shared && former && old->blockIndex < shared->pageCount && former->pageCount > 0) {
        const PageRecord held = shared->pageRecords[old->blockIndex];
        shared->pageRecords[old->blockIndex] = former->pageRecords[0];
        former->pageRecords[0] = held;
    }
    if (old->previousFrame) old->previousFrame->nextFrame = copy;
    // A pending link is not written through, yet it is still passed on to the copy below.
    if (old->nextFrame && !IsChainLinkPending(old->nextFrame)) old->nextFrame->previousFrame = copy;
    copy->previousFrame = old->previousFrame;
    copy->nextFrame = old->nextFrame;
    copy->blockIndex = old->blockIndex;
    old->previousFrame = old->nextFrame = nullptr;
    old->blockIndex = 0;
    return 1;
}

// Members are walked in step, so both groups must list them in the same order. Members that are
// not linked frames keep their own contents.
int ExchangeGroupLinks(GroupObject* old, GroupObject* copy) {
    DocObject* a = old->firstMember;
    DocObject* b = copy->firstMember;
    for (; a && b; a = a->next, b = b->next) {
        if (IsLinkedFrame(a) && !ExchangeFrameLinks(static_cast<TextFrameObject*>(a), static_cast<TextFrameObject*>(b)))
            return 0;
    }
    return 1;
}
