/*
 * Builds, extends and frees the records that hold document state for undo, and saves and restores
 * the view's selection with them. A text step copies whole paragraphs along with their index range
 * in the flow, while a paragraph format step copies just one format number per paragraph. The
 * Begin functions first try to continue the last history entry if it is still open; otherwise they
 * build a record and commit it, and a record that cannot be completed or committed is freed again.
 * A pointer map filled during copying pairs each mapped original with its copy. SetUndoResumePoint
 * must follow an edit for the next one at the caret to join the same step, and CloseUndoRecord
 * ends such merging.
 */
#include "editing/undo/undo_records.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/document_hooks.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/selection_range.h"
#include "document/model/text_flow.h"
#include "document/model/view_hooks.h"
#include "document/objects/doc_object.h"
#include "editing/text/paragraph_copy.h"
#include "editing/text/text_units.h"
#include "editing/undo/object_snapshots.h"
#include "editing/undo/range_list_undo.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_drag.h"
#include "editing/undo/undo_guides.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_objects.h"
#include "fields/fields.h"
#include "objects/editing/group_undo_records.h"
#include "objects/editing/linked_frames.h"

namespace {

// Shared by all documents and views; while release is unset, freeing a section record drops just
// the record block.
SectionUndoHooks sectionUndoHooks;

// Leaves the record's selection unfilled, for callers that supply it themselves or need none.
constexpr uint32_t kNoSelectionRecord = 0x1;  // SnapshotParagraphRange flags
constexpr int32_t kPairGrowth = 10;

// Paragraph snapshots and the whole-pool copies of the style dialogs.
bool IsSnapshotFamily(int32_t type) { return UndoRecordFamilyOf(type) == kUndoFamilySnapshot; }
// True for the steps that can alter the format and style pools themselves, not just which format a
// paragraph uses, so their records need copies of both pools.
bool CopiesParaPools(int32_t type) { return type == kUndoTypeParagraphDialog || (type >= 94 && type <= 97); }

// An empty pool still gets a one-byte block, because callers read null as a failed copy. The
// result belongs to the record and goes back through FreePoolBlock.
template <typename Record>
Record* CopyPool(Document* document, const Record* records, int32_t count) {
    const uint32_t size = static_cast<uint32_t>(count) * sizeof(Record);
    auto* copy = static_cast<Record*>(DocumentAllocSmall(document, size ? size : 1));
    if (copy && size) std::memcpy(copy, records, size);
    return copy;
}

void FreePoolBlock(void* block) {
    if (block) PoolFree(block);
}

// Releases what the record owns but not the record block, which FreeUndoRecord frees afterwards. A
// derived record that begins with this layout can therefore use it too.
void FreeParagraphSnapshot(ParagraphSnapshotRecord* record) {
    FreePoolBlock(record->charStyles);
    FreePoolBlock(record->charFormats);
    // A chain copied with kCopyKeepIndexEntries has to be freed with the matching flag, paragraph
    // by paragraph. The next pointer is read first because the paragraph is gone after the call.
    if (record->keepsIndexEntries) {
        for (Paragraph* p = record->chain; p;) {
            Paragraph* next = p->next;
            FreeParagraph(record->document, p, kFreeKeepIndexEntries);
            p = next;
        }
    } else if (record->chain) {
        FreeParagraphChain(record->document, record->chain);
    }
    ClearPointerMap(&record->map);
}

void FreeParaFormatRecord(ParaFormatRecord* record) {
    FreePoolBlock(record->formats);
    FreePoolBlock(record->paraFormats);
    FreePoolBlock(record->paraStyles);
}

// Pairs lie flat in one block, original then copy, so pair 3 occupies slots 6 and 7. The block
// grows by ten pairs at a time: with count and capacity both at 10, it is enlarged to hold 20
// pairs, which is 40 pointers.
void AddPair(Document* document, PointerPairList* list, void* old, void* copy) {
    if (list->count == list->capacity) {
        const int32_t capacity = list->capacity + kPairGrowth;
        const uint32_t size = static_cast<uint32_t>(capacity) * 2 * sizeof(void*);
        void* grown = list->pairs ? PoolRealloc(list->pairs, size) : PoolAlloc(document->textPool, size);
        if (!grown) return;  // the pair is left out; mapping goes on
        // Stored only after the allocation succeeded, so on failure the list keeps its old block
        // and capacity and stays usable.
        list->pairs = static_cast<void**>(grown);
        list->capacity = capacity;
    }
    list->pairs[2 * list->count] = old;
    list->pairs[2 * list->count + 1] = copy;
    ++list->count;
}

// Resetting count and capacity along with the pointer leaves an empty list that can be filled or
// freed again.
void FreePairs(PointerPairList* list) {
    FreePoolBlock(list->pairs);
    *list = PointerPairList{};
}

// Finds the record that further typing may join. It must be the last history entry, of the same
// type and not closed, and the caret must stand exactly where SetUndoResumePoint left it; moving
// the caret elsewhere thus starts a new step.
ParagraphSnapshotRecord* OpenTypingRecord(Document* document, int32_t type, const DocumentView* view) {
    UndoEntry* entry = LastUndoEntry(document);
    if (!entry || entry->callback != UndoEntryCallback || entry->type != type || !IsSnapshotFamily(type))
        return nullptr;
    auto* record = static_cast<ParagraphSnapshotRecord*>(entry->record);
    if (record->flags & kUndoRecordClosed) return nullptr;
    // A selection may reach paragraphs outside the record's range, which
    // the record could not give back: replacing it starts a step of its own.
    if (view->selectionKind == kSelectionText) return nullptr;
    if (record->resumeParagraph != view->cursor.position.paragraph) return nullptr;
    if (record->resumeOffset != view->cursor.position.offset) return nullptr;
    return record;
}

// Looser than OpenTypingRecord: neither the caret nor the selection is compared, so repeated
// format changes join the last step as long as it has the right type and is not closed.
UndoRecord* LastOpenRecordOfType(Document* document, int32_t type) {
    UndoEntry* entry = LastUndoEntry(document);
    if (!entry || entry->callback != UndoEntryCallback || entry->type != type) return nullptr;
    return (entry->record->flags & kUndoRecordClosed) ? nullptr : entry->record;
}

}  // namespace

// The size lets callers allocate a larger record that begins with UndoRecord. The caller owns the
// block until it is committed, and releases it with FreeUndoRecord if that fails.
UndoRecord* AllocUndoRecord(DocumentView* view, uint32_t size) {
    auto* record = static_cast<UndoRecord*>(MemAlloc(size));
    if (!record) return nullptr;
    record->document = view->document;
    record->view = view;
    return record;
}

// The type selects the layout the record is cast to, so it must belong to the same family the
// record was built for. A null record counts as success.
int FreeUndoRecord(int32_t type, UndoRecord* record) {
    if (!record) return 1;
    // Types outside 1 to kUndoTypeCount - 1 are not passed to the family lookup.
    switch (type >= 1 && type < kUndoTypeCount ? UndoRecordFamilyOf(type) : 0) {
        case kUndoFamilySnapshot:
            FreeParagraphSnapshot(static_cast<ParagraphSnapshotRecord*>(record));
            break;
        case kUndoFamilyGenerated:
            FreeParagraphSnapshot(static_cast<ParagraphSnapshotRecord*>(record));
            break;
        // These records are paragraph snapshots with an extra table, so both parts have to be
        // released.
        case kUndoFamilyIndexEdit:
            FreeParagraphSnapshot(static_cast<ParagraphSnapshotRecord*>(record));
            FreeIndexEditTable(record);
            break;
        case kUndoFamilyParaFormat:
            FreeParaFormatRecord(static_cast<ParaFormatRecord*>(record));
            break;
        case kUndoFamilyRangeList:
            FreeRangeList(static_cast<RangeListRecord*>(record));
            break;
        case kUndoFamilyDrag:
            FreeDragRecord(static_cast<DragRecord*>(record));
            break;
        case kUndoFamilyObjects:
            FreeObjectSnapshot(static_cast<ObjectSnapshotRecord*>(record));
            break;
        case kUndoFamilyRemovedObjects:
            FreeRemovedObjects(static_cast<RemovedObjectsRecord*>(record));
            break;
        case kUndoFamilyGroups:
            FreeGroupUndoData(type, record);
            break;
        case kUndoFamilyFrameLinks:
            FreeFrameLinkRecord(record);
            break;
        case kUndoFamilyGuideLines:
            FreeGuideLinesRecord(static_cast<GuideLinesRecord*>(record));
            break;
        case kUndoFamilyGrid:
            FreeGridRecord(static_cast<GridRecord*>(record));
            break;
        case kUndoFamilySection:
            if (sectionUndoHooks.release) sectionUndoHooks.release(record);
            break;
        default:
            break;
    }
    // Shared by all families, so the release routines above must free only contents and leave the
    // block itself alone.
    MemFree(record);
    return 1;
}

void CloseUndoRecord(Document* document) {
    UndoEntry* entry = LastUndoEntry(document);
    if (entry && entry->callback == UndoEntryCallback && entry->record) entry->record->flags |= kUndoRecordClosed;
}

// The record must have the paragraph snapshot layout. Call it after the edit, once the caret is at
// its new place; OpenTypingRecord compares against exactly this paragraph and offset.
int SetUndoResumePoint(TextFlow*, DocumentView* view, UndoRecord* record) {
    auto* snapshot = static_cast<ParagraphSnapshotRecord*>(record);
    snapshot->resumeParagraph = view->cursor.position.paragraph;
    snapshot->resumeOffset = view->cursor.position.offset;
    return 1;
}

// Looks up the paragraph indexes from the view. Without a flow both are 0, and without a text
// selection the anchor takes the cursor's index.
int RecordSelectionSnapshot(DocumentView* view, SelectionSnapshot* snapshot) {
    const TextFlow* flow = view->currentFlow;
    const int32_t cursor = flow ? ParagraphIndexInFlow(flow, view->cursor.position.paragraph) : 0;
    const int32_t anchor = flow && view->selectionKind == kSelectionText
                               ? ParagraphIndexInFlow(flow, view->anchor.position.paragraph)
                               : cursor;
    return RecordSelectionSnapshotAt(view, snapshot, cursor, anchor);
}

// For callers that already know the paragraph indexes. Positions are stored as paragraph index and
// character index instead of pointers, so they can be looked up again after the flow's paragraphs
// have been exchanged for copies.
int RecordSelectionSnapshotAt(DocumentView* view, SelectionSnapshot* snapshot, int32_t cursorIndex,
                              int32_t anchorIndex) {
    *snapshot = SelectionSnapshot{};
    snapshot->selectionKind = view->selectionKind;
    snapshot->visible = view->selectionShown;
    const TextPosition& cursor = view->cursor.position;
    snapshot->cursorParagraph = static_cast<int16_t>(cursorIndex);
    snapshot->cursorUnit =
        static_cast<int16_t>(cursor.paragraph ? CharIndexOfOffset(cursor.paragraph, cursor.offset) : 0);
    if (view->selectionKind == kSelectionText) {
        const TextPosition& anchor = view->anchor.position;
        snapshot->anchorParagraph = static_cast<int16_t>(anchorIndex);
        snapshot->anchorUnit =
            static_cast<int16_t>(anchor.paragraph ? CharIndexOfOffset(anchor.paragraph, anchor.offset) : 0);
    } else {
        // Cursor and anchor coincide when there is no text selection, which leaves no stale anchor
        // in the snapshot.
        snapshot->anchorParagraph = snapshot->cursorParagraph;
        snapshot->anchorUnit = snapshot->cursorUnit;
    }
    snapshot->cellCursorColumn = view->cellColumn;
    snapshot->cellCursorRow = view->cellRow;
    snapshot->cellAnchorColumn = view->cellEndColumn;
    snapshot->cellAnchorRow = view->cellEndRow;
    snapshot->currentObject = view->currentObject;
    snapshot->flow = view->currentFlow;
    snapshot->table = view->currentTable;
    return 1;
}

namespace {

// Turns a stored index pair back into a position in the flow as it is now. A negative index means
// the first paragraph and one past the end falls back to the last, so the flow must have at least
// one paragraph.
TextPosition RecordedPosition(const TextFlow* flow, int32_t paragraphIndex, int32_t unit) {
    Paragraph* paragraph = ParagraphAtIndex(flow, paragraphIndex < 0 ? 0 : paragraphIndex);
    if (!paragraph) paragraph = GetLastParagraph(flow->firstParagraph);
    TextPosition position{};
    position.paragraph = paragraph;
    position.ordinal = paragraph->ordinal;
    position.offset = OffsetOfCharIndex(paragraph, unit);
    return position;
}

}  // namespace

// Run this after the paragraphs are back in place, since the stored indexes are resolved against
// the flow's current chain. A snapshot marked skip leaves the view untouched.
int RestoreSelectionSnapshot(DocumentView* view, const SelectionSnapshot* snapshot) {
    if (snapshot->skip) return 1;
    TextFlow* flow = snapshot->flow;
    view->currentObject = snapshot->currentObject;
    view->currentFlow = flow;
    view->currentTable = snapshot->table;
    view->selectionKind = snapshot->selectionKind;
    view->selectionShown = static_cast<uint8_t>(snapshot->visible);
    const TextPosition cursor = RecordedPosition(flow, snapshot->cursorParagraph, snapshot->cursorUnit);
    TextPosition anchor = cursor;
    if (snapshot->selectionKind == kSelectionText) {
        anchor = RecordedPosition(flow, snapshot->anchorParagraph, snapshot->anchorUnit);
    } else {
        // Overrides the kind and visibility set above: any kind other than text comes back as a
        // plain caret, while its cell coordinates and current object are still restored below.
        view->selectionKind = kSelectionCaret;
        view->selectionShown = 0;
    }
    view->cellColumn = snapshot->cellCursorColumn;
    view->cellRow = snapshot->cellCursorRow;
    view->cellEndColumn = snapshot->cellAnchorColumn;
    view->cellEndRow = snapshot->cellAnchorRow;
    PendingCursorScroll() = 1;
    SetViewSelection(flow, view, &cursor, &anchor);
    SelectObjectInView(view, snapshot->currentObject, 0);
    return 1;
}

namespace {

// Copies first to last into a new, uncommitted record. The range is first widened over
// neighbouring table paragraphs, so a table is not cut in two. With paragraphs 0 text, 1 and 2
// table, 3 text, a request for 3 alone copies 1 to 3 and records firstIndex 1.
ParagraphSnapshotRecord* SnapshotRange(TextFlow* flow, DocumentView* view, Paragraph* first, Paragraph* last,
                                       uint32_t flags, uint32_t size, int copyFlags) {
    auto* record = static_cast<ParagraphSnapshotRecord*>(AllocUndoRecord(view, size));
    if (!record) return nullptr;
    while (first && first->previous && (first->previous->flags & kParaTable)) first = first->previous;
    while (last && last->next && (last->next->flags & kParaTable)) last = last->next;
    Document* document = view->document;
    Paragraph* lastCopy = nullptr;
    record->chain = first ? CopyParagraphRange(document, document, first, last, &lastCopy, copyFlags) : nullptr;
    record->keepsIndexEntries = (copyFlags & kCopyKeepIndexEntries) != 0;
    // A null chain is a failure only if there was something to copy; an empty range gives a valid
    // record without paragraphs. Nothing else is attached yet, so freeing the block is enough.
    if (first && !record->chain) {
        MemFree(record);
        return nullptr;
    }
    if (!(flags & kNoSelectionRecord)) RecordSelectionSnapshot(view, &record->selection);
    record->flow = flow;
    // Has to start from the widened first paragraph, because originals and copies are walked in
    // step.
    MapParagraphChains(document, &record->map, first, record->chain);
    record->firstIndex = ParagraphIndexInFlow(flow, first);
    const int32_t count = ParagraphIndexInFlow(flow, nullptr);
    // Counting from the end keeps the range right while the edit adds or removes paragraphs inside
    // it. With 10 paragraphs and range 3 to 5 this is 10 - 5 - 1 = 4; after two are inserted in
    // the range, 12 - 4 - 1 gives 7 as its last index.
    record->afterCount = last ? count - ParagraphIndexInFlow(flow, last) - 1 : 0;
    return record;
}

}  // namespace

// The record is not committed; the caller has to commit or free it.
UndoRecord* SnapshotParagraphRange(TextFlow* flow, DocumentView* view, Paragraph* first, Paragraph* last,
                                   uint32_t flags) {
    return SnapshotRange(flow, view, first, last, flags, sizeof(ParagraphSnapshotRecord), 0);
}

// For records that extend the paragraph snapshot with fields of their own, hence the caller's
// size. A size too small for the base layout is refused.
UndoRecord* SnapshotKeepingIndexEntries(TextFlow* flow, DocumentView* view, Paragraph* first, Paragraph* last,
                                        uint32_t size) {
    if (size < sizeof(ParagraphSnapshotRecord)) return nullptr;
    return SnapshotRange(flow, view, first, last, 0, size, kCopyKeepIndexEntries);
}

UndoRecord* SnapshotSelectionUndo(TextFlow* flow, DocumentView* view) {
    TextPosition start, end;
    GetSelectionRange(view, &start, &end);
    return SnapshotParagraphRange(flow, view, start.paragraph, end.paragraph, 0);
}

UndoRecord* BeginTextUndo(TextFlow* flow, DocumentView* view, int32_t type) {
    Document* document = view->document;
    // An open record already holds the state from before the first edit of the run, so it is
    // returned without a new copy and the whole run is undone as one step.
    if (ParagraphSnapshotRecord* open = OpenTypingRecord(document, type, view)) return open;
    auto* record = static_cast<ParagraphSnapshotRecord*>(SnapshotSelectionUndo(flow, view));
    if (!record) return nullptr;
    bool copied = true;
    // A style change can alter the shared pools as well as the text, so both are copied whole.
    // Either copy failing abandons the step.
    if (type == kUndoTypeCharStyles) {
        record->charFormats = CopyPool(document, document->charFormats.records, document->charFormats.count);
        record->charFormatCount = document->charFormats.count;
        record->charStyles = CopyPool(document, document->charStyles.records, document->charStyles.count);
        record->charStyleCount = document->charStyles.count;
        copied = record->charFormats && record->charStyles;
    }
    if (!copied || !CommitUndo(type, record, 1)) {
        FreeUndoRecord(kUndoTypeTyping, record);
        return nullptr;
    }
    return record;
}

// Adds the paragraph just before the recorded range, and must run before that paragraph is
// changed, for instance by joining. With firstIndex 3 only paragraph 2 is taken, and firstIndex
// becomes 2. Any other paragraph is left alone and returns 1; 0 means the copy failed and the
// record is unchanged.
int WidenSnapshotBefore(TextFlow* flow, Paragraph* paragraph, UndoRecord* undo) {
    auto* record = static_cast<ParagraphSnapshotRecord*>(undo);
    if (ParagraphIndexInFlow(flow, paragraph) != record->firstIndex - 1) return 1;
    Document* document = record->document;
    Paragraph* copy = CopyParagraph(document, document, paragraph, 0);
    if (!copy) return 0;
    copy->next = record->chain;
    if (record->chain) record->chain->previous = copy;
    record->chain = copy;
    --record->firstIndex;
    MapParagraphObjects(document, &record->map, paragraph, copy);
    return 1;
}

// Here the paragraph passed is the last one in the recorded range, and the one after it is copied.
// This must happen before that next paragraph changes or is merged away.
int WidenSnapshotAfter(TextFlow* flow, Paragraph* paragraph, UndoRecord* undo) {
    auto* record = static_cast<ParagraphSnapshotRecord*>(undo);
    const int32_t count = ParagraphIndexInFlow(flow, nullptr);
    // Derived from the current count, since the edit may already have changed the number of
    // paragraphs. With 12 paragraphs and afterCount 4 the last index is 7; after widening,
    // afterCount is 3 and the last index 8.
    const int32_t lastIndex = count - record->afterCount - 1;
    if (ParagraphIndexInFlow(flow, paragraph) != lastIndex || !paragraph->next) return 1;
    Document* document = record->document;
    Paragraph* copy = CopyParagraph(document, document, paragraph->next, 0);
    if (!copy) return 0;
    if (record->chain) {
        Paragraph* tail = GetLastParagraph(record->chain);
        tail->next = copy;
        copy->previous = tail;
    } else {
        record->chain = copy;
    }
    --record->afterCount;
    MapParagraphObjects(document, &record->map, paragraph->next, copy);
    return 1;
}

UndoRecord* SaveParagraphRangeUndo(DocumentView* view, Paragraph* first, Paragraph* last) {
    UndoRecord* record = SnapshotParagraphRange(view->currentFlow, view, first, last, 0);
    if (!record) return nullptr;
    if (!CommitUndo(kUndoTypeParagraphRange, record, 1)) {
        FreeUndoRecord(kUndoTypeParagraphRange, record);
        return nullptr;
    }
    return record;
}

UndoRecord* SaveCutUndo(TextFlow* flow, DocumentView* view) {
    UndoRecord* record = SnapshotSelectionUndo(flow, view);
    if (!record) return nullptr;
    if (!CommitUndo(kUndoTypeCut, record, 1)) {
        FreeUndoRecord(kUndoTypeCut, record);
        return nullptr;
    }
    return record;
}

// An open character style step is reused whatever type was asked for, so the type matters only
// when a new record is made.
UndoRecord* BeginCharFormatUndo(DocumentView* view, int32_t type) {
    if (UndoRecord* open = LastOpenRecordOfType(view->document, kUndoTypeCharStyles)) return open;
    return BeginTextUndo(view->currentFlow, view, type);
}

// An open paragraph dialog step absorbs the change, whatever the type. Otherwise the new record
// comes back already committed, because SnapshotParaFormats does that itself.
UndoRecord* BeginParaFormatUndo(TextFlow* flow, DocumentView* view, int32_t type) {
    if (UndoRecord* open = LastOpenRecordOfType(view->document, kUndoTypeParagraphDialog)) return open;
    TextPosition start, end;
    GetSelectionRange(view, &start, &end);
    return SnapshotParaFormats(flow, view, &start, &end, type);
}

// Saves formats without copying any text, and commits the record. A null result means that a copy
// or the commit failed and the record was freed.
UndoRecord* SnapshotParaFormats(TextFlow* flow, DocumentView* view, const TextPosition* first, const TextPosition* last,
                                int32_t type) {
    auto* record = static_cast<ParaFormatRecord*>(AllocUndoRecord(view, sizeof(ParaFormatRecord)));
    if (!record) return nullptr;
    Document* document = view->document;
    RecordSelectionSnapshot(view, &record->selection);
    record->flow = flow;
    int32_t count = 0;
    // Counts both ends, so a range within one paragraph gives 1. The walk stops at the end of the
    // chain if last is not reached.
    for (const Paragraph* p = first->paragraph; p; p = p->next) {
        ++count;
        if (p == last->paragraph) break;
    }
    bool copied = true;
    if (count > 0) {
        record->formats = static_cast<uint16_t*>(PoolAlloc(document->textPool, count * sizeof(uint16_t)));
        copied = record->formats != nullptr;
        int32_t i = 0;
        for (const Paragraph* p = first->paragraph; copied && i < count; p = p->next)
            record->formats[i++] = p->paraFormat;
    }
    record->count = count;
    // Together with count this locates the paragraphs again: entry i of formats belongs to
    // paragraph firstIndex + i.
    record->firstIndex = ParagraphIndexInFlow(flow, first->paragraph);
    if (copied && CopiesParaPools(type)) {
        record->paraFormats = CopyPool(document, document->paraFormats.records, document->paraFormats.count);
        record->paraFormatCount = document->paraFormats.count;
        record->paraStyles = CopyPool(document, document->paraStyles.records, document->paraStyles.count);
        record->paraStyleCount = document->paraStyles.count;
        copied = record->paraFormats && record->paraStyles;
    }
    if (!copied || !CommitUndo(type, record, 1)) {
        FreeUndoRecord(type, record);
        return nullptr;
    }
    return record;
}

void AddObjectPair(Document* document, PointerMap* map, void* old, void* copy) {
    AddPair(document, &map->objects, old, copy);
}
void AddFlowPair(Document* document, PointerMap* map, void* old, void* copy) {
    AddPair(document, &map->flows, old, copy);
}
void AddTablePair(Document* document, PointerMap* map, void* old, void* copy) {
    AddPair(document, &map->tables, old, copy);
}

// Both chains must run parallel, paragraph for paragraph; the walk ends with the shorter one.
void MapParagraphChains(Document* document, PointerMap* map, Paragraph* old, Paragraph* copy) {
    for (; old && copy; old = old->next, copy = copy->next) MapParagraphObjects(document, map, old, copy);
}

// Pairs the objects anchored in a paragraph with those in its copy. Both texts are read at the
// same offset, which relies on the copy having the same layout as the original.
void MapParagraphObjects(Document* document, PointerMap* map, Paragraph* old, Paragraph* copy) {
    if (!(old->flags & (kParaTable | kParaHasAnchors))) return;
    DocObject* previous = nullptr;
    // Stepping by whole units keeps a byte inside a longer code from being mistaken for an anchor.
    for (uint16_t at = 0; at < old->length && at < copy->length; at = NextUnitOffset(old->text, old->length, at)) {
        if (static_cast<uint8_t>(old->text[at]) != kCodeAnchor) continue;
        DocObject* object = ReadObjectAnchor(document, old->text + at, old->length - at);
        DocObject* copied = ReadObjectAnchor(document, copy->text + at, copy->length - at);
        // Consecutive anchors that lead to the same object are mapped once, and an anchor that
        // does not resolve on both sides is passed over.
        if (!object || !copied || object == previous) continue;
        MapObjectPair(document, map, object, copied);
        previous = object;
    }
}

// Frees the lists only, not the objects, flows or tables they point to. The map is empty
// afterwards and can be filled again.
void ClearPointerMap(PointerMap* map) {
    FreePairs(&map->flows);
    FreePairs(&map->tables);
    FreePairs(&map->objects);
}

// Copies the hooks, so the caller's structure need not outlive the call; a later call replaces
// them.
void SetSectionUndoHooks(const SectionUndoHooks& hooks) { sectionUndoHooks = hooks; }
const SectionUndoHooks& TheSectionUndoHooks() { return sectionUndoHooks; }
