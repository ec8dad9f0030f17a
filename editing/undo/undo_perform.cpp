/*
 * Carries out a recorded step: PerformUndoRecord picks a view, hides its selection and hands the
 * record to the restorer for its type's family. Many restorers exchange content with the document,
 * so the record then holds what was replaced and is committed again under the partner type for the
 * way back. When an exchange replaces flows, tables or objects by copies, RemapUndoRecords
 * rewrites pointers in the undo history to match. The result settles what becomes of the record: a
 * kept step retains it, while a failed one has it freed here, so a restorer reporting failure must
 * not have freed it.
 */
#include "editing/undo/undo_perform.h"

#include "base/memory/pool.h"
#include "document/apply/format_sync.h"
#include "document/formats/char_formats.h"
#include "document/formats/format_index.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/document_hooks.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_hooks.h"
#include "document/objects/text_frames.h"
#include "editing/text/paragraph_chains.h"
#include "editing/text/text_positions.h"
#include "editing/text/text_units.h"
#include "editing/undo/object_snapshots.h"
#include "editing/undo/range_list_undo.h"
#include "editing/undo/undo_database.h"
#include "editing/undo/undo_drag.h"
#include "editing/undo/undo_guides.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_objects.h"
#include "editing/undo/undo_records.h"
#include "fields/fields.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/format_queue.h"
#include "objects/editing/group_undo_records.h"
#include "objects/editing/linked_frames.h"
#include "objects/model/shape_objects.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"

namespace {

constexpr uint32_t kInvalidateFromRestore = kInvalidateKeepViews | kInvalidatePosition;
constexpr uint16_t kParaChanged = 0x8000;
constexpr uint16_t kParaUnchecked = 0x4000;
// Snapshot types after which PerformFamily invalidates the main flow with no start position,
// whichever flow the snapshot itself belongs to.
constexpr int32_t kFormulaTypes[] = {110, 111};

// A null hook makes PerformFamily keep the group step instead of failing it, so its record is not
// freed.
GroupUndoHooks groupUndoHooks;

// Pairs lie flat in the array, the pointer to replace at 2 * i and its replacement at 2 * i + 1.
// With the pairs A, A2, B, B2, A gives A2, while a pointer that is not listed comes back
// unchanged, so callers can map any pointer without asking first.
void* MapPointer(const PointerPairList& list, void* pointer) {
    for (int32_t i = 0; i < list.count; ++i) {
        if (list.pairs[2 * i] == pointer) return list.pairs[2 * i + 1];
    }
    return pointer;
}

// The pair A, A2 becomes A2, A, so the same list leads back the next time the record is performed.
void SwapPairs(PointerPairList& list) {
    for (int32_t i = 0; i < list.count; ++i) {
        void* old = list.pairs[2 * i];
        list.pairs[2 * i] = list.pairs[2 * i + 1];
        list.pairs[2 * i + 1] = old;
    }
}

// Only the first of each pair is mapped, the side that stands in the document; the second is the
// other record's own copy. If this restore replaces A by A2, another record's pair A, A3 becomes
// A2, A3 and still finds its object when its turn comes.
void RemapPairs(const PointerMap* map, PointerPairList& list, void* (*mapping)(const PointerMap*, void*)) {
    for (int32_t i = 0; i < list.count; ++i) list.pairs[2 * i] = mapping(map, list.pairs[2 * i]);
}

// A map is not applied to itself: the pair A, A2 would become A2, A2 and the way back to A would
// be lost. SwapPointerMap reverses it instead.
void RemapPointerMap(const PointerMap* map, PointerMap* other) {
    if (map == other) return;
    RemapPairs(map, other->flows, MapFlow);
    RemapPairs(map, other->tables, MapTable);
    RemapPairs(map, other->objects, MapObject);
}

void RemapSelectionSnapshot(const PointerMap* map, SelectionSnapshot* snapshot) {
    snapshot->flow = static_cast<TextFlow*>(MapFlow(map, snapshot->flow));
    snapshot->table = MapTable(map, snapshot->table);
    snapshot->currentObject = static_cast<DocObject*>(MapObject(map, snapshot->currentObject));
}

// Safe to call for the record whose map is being applied: its selection and flow are mapped, and
// RemapPointerMap passes over its map.
void RemapSnapshotRecord(const PointerMap* map, UndoRecord* record) {
    auto* snapshot = static_cast<ParagraphSnapshotRecord*>(record);
    RemapSelectionSnapshot(map, &snapshot->selection);
    snapshot->flow = static_cast<TextFlow*>(MapFlow(map, snapshot->flow));
    RemapPointerMap(map, &snapshot->map);
}

bool HasPairs(const PointerMap* map) { return map->flows.count || map->tables.count || map->objects.count; }

// The view the record works in: its own while it still shows the document,
// else another view of the document.
DocumentView* ViewOfRecord(const UndoRecord* record) {
    // The recorded view is compared by address and not read, since it may have been closed since
    // the step was recorded. The result is NULL when the document has no view.
    for (DocumentView* view = record->document->firstView; view; view = view->nextOfDocument) {
        if (view == record->view) return view;
    }
    return record->document->firstView;
}

// Where the layout restarts: the last display row of the paragraph before `first`.
TextPosition RestartBefore(TextFlow* flow, Paragraph* before) {
    TextPosition position{};
    // A position without a paragraph tells the caller that the run begins the flow, so there is no
    // row to restart from.
    if (!before) return position;
    position.paragraph = before;
    position.ordinal = before->ordinal;
    if (ParagraphEnd(flow, &position) == kMovePlaced) MoveToRowStart(flow, &position, 0);
    return position;
}

template <typename Record>
void ExchangePool(Record*& copy, int32_t& copyCount, DocumentPool<Record>& pool) {
    // Pool and record trade arrays and counts without copying any entry, so each array keeps one
    // owner. The index was built over the entries that just left the pool and is dropped, or
    // lookups would find formats by the wrong numbers.
    Record* records = pool.records;
    const int32_t count = pool.count;
    pool.records = copy;
    pool.count = copyCount;
    copy = records;
    copyCount = count;
    FormatIndexFree(&pool.index);
}

// Types 28 and 29 move, 52 and 53 restack, the others remove the objects again.
int RestoreObjectReferences(DocumentView* view, UndoRecord* record, int32_t type) {
    if (type == 52 || type == 53) return RestoreObjectOrder(view, record, type);
    if (type == 28 || type == 29) return RestoreObjectMove(view, record, type);
    return RestoreSelectedObjectList(view, record, type);
}

// Turns each restorer's answer into one of three results. Where 0 becomes kPerformFailed,
// PerformUndoRecord frees the record; where it becomes kPerformKept, the record must be back in
// its former state, which is why exchanges are repeated after a failed commit.
int PerformFamily(DocumentView* view, UndoRecord* record, int32_t type) {
    switch (UndoRecordFamilyOf(type)) {
        case kUndoFamilySnapshot: {
            if (!RestoreParagraphSnapshot(view, record)) return kPerformKept;
            const bool snapshotFamily = (type >= 7 && type <= 9) || type == 72 || type == 73;
            if (!CommitUndo(UndoPartnerType(type), record, snapshotFamily ? 1 : 0)) {
                // The exchange is its own inverse: doing it again puts everything back.
                RestoreParagraphSnapshot(view, record);
                return kPerformKept;
            }
            if (type == kFormulaTypes[0] || type == kFormulaTypes[1])
                InvalidateFlowLayout(view->document->mainFlow, nullptr, kInvalidateFromRestore);
            return kPerformDone;
        }
        case kUndoFamilyGenerated:
        case kUndoFamilyIndexEdit: {
            // An edit's paragraph and the index table its codes name go back together.
            const bool table = UndoRecordFamilyOf(type) == kUndoFamilyIndexEdit;
            if (!RestoreParagraphSnapshot(view, record)) return kPerformKept;
            // The table is swapped after the paragraphs have gone in, so a snapshot that no longer
            // fits leaves it alone. A failed commit below has to swap both back, or the codes and
            // the table would disagree.
            if (table) SwapIndexEditTable(record);
            if (!CommitUndo(UndoPartnerType(type), record, 0)) {
                RestoreParagraphSnapshot(view, record);
                if (table) SwapIndexEditTable(record);
                return kPerformKept;
            }
            return kPerformDone;
        }
        case kUndoFamilyParaFormat:
            return RestoreParaFormatSnapshot(view, record, type);
        case kUndoFamilyRangeList:
            return RestoreRangeList(view, record, type) ? kPerformDone : kPerformFailed;
        case kUndoFamilyDrag: {
            // Three answers: positive is done, 0 keeps the step, and a negative one fails it and
            // gives up the record.
            const int result = RestoreDragRecord(view, record, type);
            return result > 0 ? kPerformDone : result == 0 ? kPerformKept : kPerformFailed;
        }
        case kUndoFamilyObjects:
            // The snapshot exchange is its own inverse, so the second call after a failed commit
            // restores the objects.
            if (!ExchangeObjectSnapshot(view, record, type)) return kPerformKept;
            if (!CommitUndo(UndoPartnerType(type), record, 0)) {
                ExchangeObjectSnapshot(view, record, type);
                return kPerformKept;
            }
            return kPerformDone;
        case kUndoFamilyObjectReferences:
            // The restorer frees or recommits the record when it succeeds and leaves it alone when
            // it returns 0.
            return RestoreObjectReferences(view, record, type) ? kPerformDone : kPerformFailed;
        case kUndoFamilyRemovedObjects:
            return RestoreRemovedObjects(view, record, type) ? kPerformDone : kPerformFailed;
        case kUndoFamilyObjectList:
            return RestoreObjectListOrder(view, record, type) ? kPerformDone : kPerformFailed;
        case kUndoFamilyDatabase:
            return RestoreDatabaseUndo(view, record, type) ? kPerformDone : kPerformFailed;
        case kUndoFamilyGroups: {
            // Grouping (80) and a group made again (83) are undone by ungrouping.
            const bool ungroups = type == 80 || type == 83;
            const auto perform = ungroups ? groupUndoHooks.ungroup : groupUndoHooks.regroup;
            if (!perform) return kPerformKept;
            return perform(view, record, type) ? kPerformDone : kPerformFailed;
        }
        case kUndoFamilyFrameLinks: {
            // Types 84 and 123 take a link apart, 85 and 122 make one: undoing a link (84)
            // unlinks, undoing a cut from the chain (122) relinks, and 85 and 123 do the opposite
            // of their partners.
            const bool unlinks = type == kUndoTypeLinkFrames || type == kUndoTypeUnlinkFrame + 1;
            const int done =
                unlinks ? UnlinkFramesForUndo(view, record, type) : RelinkFramesForUndo(view, record, type);
            return done ? kPerformDone : kPerformFailed;
        }
        case kUndoFamilyGuideLines:
            return RestoreGuideLines(view, record, type) ? kPerformDone : kPerformFailed;
        case kUndoFamilyGrid:
            return RestoreGridRecord(view, record, type) ? kPerformDone : kPerformFailed;
        case kUndoFamilySection: {
            const SectionUndoHooks& hooks = TheSectionUndoHooks();
            // A missing hook and a refused restore both keep the step, unlike most families, where
            // a refusal gives up the record.
            return hooks.restore && hooks.restore(view, record, type) ? kPerformDone : kPerformKept;
        }
        // Types without a family handled above land here, and their record is freed by
        // PerformUndoRecord.
        default:
            return kPerformFailed;
    }
}

}  // namespace

void SetGroupUndoHooks(const GroupUndoHooks& hooks) { groupUndoHooks = hooks; }

void* MapFlow(const PointerMap* map, void* pointer) { return MapPointer(map->flows, pointer); }
void* MapTable(const PointerMap* map, void* pointer) { return MapPointer(map->tables, pointer); }
void* MapObject(const PointerMap* map, void* pointer) { return MapPointer(map->objects, pointer); }

void SwapPointerMap(PointerMap* map) {
    SwapPairs(map->flows);
    SwapPairs(map->tables);
    SwapPairs(map->objects);
}

// Called after content was replaced by copies, with the map from old pointers to new ones. The
// selection given is mapped even when the map is empty of pairs, which then changes nothing. The
// map is reversed at the very end, because each step before that needs it in its old direction.
void RemapUndoRecords(Document* document, UndoRecord* record, PointerMap* map, SelectionSnapshot* selection) {
    if (selection) RemapSelectionSnapshot(map, selection);
    if (HasPairs(map)) {
        // The walk goes backwards through the document's entries, skipping those without a record
        // and those whose type IsUndoType rejects. Each family keeps its pointers in other places,
        // so a new record type that holds flows, tables or objects needs a case here, or it would
        // be left pointing at replaced content.
        for (UndoEntry* entry = PreviousDocumentUndoEntry(nullptr, document); entry;
             entry = PreviousDocumentUndoEntry(entry, document)) {
            if (!IsUndoType(entry->type) || !entry->record) continue;
            switch (UndoRecordFamilyOf(entry->type)) {
                case kUndoFamilySnapshot:
                case kUndoFamilyGenerated:
                case kUndoFamilyIndexEdit:
                    RemapSnapshotRecord(map, entry->record);
                    break;
                case kUndoFamilyDrag: {
                    auto* other = static_cast<DragRecord*>(entry->record);
                    RemapSelectionSnapshot(map, &other->selection);
                    // A drag step holds up to two paragraph snapshots of its own. The one being
                    // restored right now is passed over; the other is mapped like any snapshot.
                    if (other->source && other->source != record) RemapSnapshotRecord(map, other->source);
                    if (other->target && other->target != record) RemapSnapshotRecord(map, other->target);
                    break;
                }
                case kUndoFamilyParaFormat: {
                    auto* other = static_cast<ParaFormatRecord*>(entry->record);
                    RemapSelectionSnapshot(map, &other->selection);
                    other->flow = static_cast<TextFlow*>(MapFlow(map, other->flow));
                    break;
                }
                case kUndoFamilyRangeList: {
                    auto* other = static_cast<RangeListRecord*>(entry->record);
                    RemapSelectionSnapshot(map, &other->selection);
                    for (int32_t i = 0; i < other->count; ++i) {
                        ReplacedRange& range = other->ranges[i];
                        range.flow = static_cast<TextFlow*>(MapFlow(map, range.flow));
                        // Each range carries a map of its own besides its flow; the map now being
                        // applied is recognised by address and left for the swap.
                        RemapPointerMap(map, &range.map);
                    }
                    break;
                }
                case kUndoFamilyObjectReferences: {
                    auto* other = static_cast<ObjectReferenceRecord*>(entry->record);
                    DocObject** objects = ReferencedObjects(other);
                    for (int32_t i = 0; i < other->count; ++i)
                        objects[i] = static_cast<DocObject*>(MapObject(map, objects[i]));
                    break;
                }
                case kUndoFamilyRemovedObjects: {
                    auto* other = static_cast<RemovedObjectsRecord*>(entry->record);
                    RemovedObjectItem* items = RemovedObjectItems(other);
                    for (int32_t i = 0; i < other->count; ++i) {
                        // The array is null once the objects have gone back to the document, while
                        // the items in the record's block are still there; a predecessor is mapped
                        // in either case.
                        if (other->objects)
                            other->objects[i] = static_cast<DocObject*>(MapObject(map, other->objects[i]));
                        items[i].previous = static_cast<DocObject*>(MapObject(map, items[i].previous));
                    }
                    break;
                }
                case kUndoFamilyObjectList: {
                    auto* other = static_cast<ObjectListOrderRecord*>(entry->record);
                    ObjectListItem* items = ObjectListItems(other);
                    for (int32_t i = 0; i < other->count; ++i)
                        items[i].object = static_cast<DocObject*>(MapObject(map, items[i].object));
                    break;
                }
                case kUndoFamilyGroups: {
                    auto* other = static_cast<GroupUndoRecord*>(entry->record);
                    other->group = static_cast<GroupObject*>(MapObject(map, other->group));
                    for (int32_t i = 0; i < other->count; ++i)
                        other->entries[i] = static_cast<DocObject*>(MapObject(map, other->entries[i]));
                    break;
                }
                case kUndoFamilyFrameLinks: {
                    auto* other = static_cast<FrameLinkRecord*>(entry->record);
                    other->first = static_cast<TextFrameObject*>(MapObject(map, other->first));
                    other->second = static_cast<TextFrameObject*>(MapObject(map, other->second));
                    break;
                }
                case kUndoFamilyObjects: {
                    auto* other = static_cast<ObjectSnapshotRecord*>(entry->record);
                    other->inlineFlow = static_cast<TextFlow*>(MapFlow(map, other->inlineFlow));
                    // This break leaves the switch, not the loop. The record being performed keeps
                    // its pairs and map, since mapping them here would overwrite the old side that
                    // the way back needs.
                    if (entry->record == record) break;
                    DocObject** pairs = ObjectSnapshotPairs(other);
                    for (int32_t i = 0; i < other->count; ++i)
                        pairs[2 * i] = static_cast<DocObject*>(MapObject(map, pairs[2 * i]));
                    RemapPointerMap(map, &other->map);
                    break;
                }
                default:
                    break;
            }
        }
        // The object list lies outside the history but names the same objects, so its entries are
        // replaced in place and the order stays.
        for (int32_t i = 0; i < document->objectCount; ++i)
            document->objectList[i] = static_cast<DocObject*>(MapObject(map, document->objectList[i]));
    }
    SwapPointerMap(map);
}

// Exchanges a run of paragraphs in the flow for the chain in the record. Afterwards the record
// holds the run that was cut out, the former selection and, if it carries them, the former
// character format pools, so a second call reverses the first.
int RestoreParagraphSnapshot(DocumentView* view, UndoRecord* undo) {
    auto* record = static_cast<ParagraphSnapshotRecord*>(undo);
    Document* document = record->document;
    TextFlow* flow = record->flow;
    // The range is found and checked before anything changes, so a record
    // that no longer fits the flow leaves the document as it is.
    const int32_t count = ParagraphIndexInFlow(flow, nullptr);
    // The end of the run is counted from the end of the flow, which stays right when the two runs
    // differ in length. With 10 paragraphs, firstIndex 3 and afterCount 5, stopIndex is 5 and
    // paragraphs 3 and 4 go out; if 3 come in, the flow has 11, stopIndex becomes 6 and the next
    // exchange takes out 3 to 5.
    const int32_t stopIndex = count - record->afterCount;
    if (!record->chain || record->firstIndex < 0 || stopIndex < record->firstIndex || stopIndex > count) return 0;
    Paragraph* first = ParagraphAtIndex(flow, record->firstIndex);
    Paragraph* stop = ParagraphAtIndex(flow, stopIndex);
    // The stop paragraph may be missing only when the run reaches the end of the flow, and there
    // it must be missing.
    if (stopIndex < count ? !stop : stop != nullptr) return 0;
    // With neither a first nor a stop paragraph the chain goes behind the flow's last one. A null
    // result means that the chain becomes the start of the flow.
    Paragraph* before = first ? first->previous : (stop ? stop->previous : GetLastParagraph(flow->firstParagraph));

    SelectionSnapshot local;
    // The selection is recorded before the cut, while the paragraphs it stands in are still in the
    // flow.
    RecordSelectionSnapshot(view, &local);
    Paragraph* cut = nullptr;
    // When first equals stop the run is empty: nothing is cut and the chain is put in before stop.
    if (first && first != stop) {
        UnlinkParagraphs(flow, first, stop);
        cut = first;
        cut->previous = nullptr;
        // Objects of the outgoing run are unregistered before those of the incoming run are
        // registered below.
        RegisterChainObjects(document, cut, 0);
    }
    RegisterChainObjects(document, record->chain, 1);
    const bool tables = record->charFormats != nullptr;
    // Without format pools of its own, the record brings paragraphs back into a document whose
    // formats may have moved on, so they are flagged for checking.
    if (!tables) {
        for (Paragraph* p = record->chain; p; p = p->next) p->flags |= kParaUnchecked;
    }
    LinkParagraphsAfter(flow, before, record->chain);
    // Paragraph ordinals of the restored run follow the one before it until
    // the formatter numbers them again.
    const uint16_t base = before ? before->ordinal : 0;
    // Once linked, the chain runs on into the rest of the flow, so the loop has to end at stop and
    // not just at the end of the chain.
    for (Paragraph* p = record->chain; p && p != stop; p = p->next) p->ordinal = base;
    record->chain = cut;
    // Pointers are brought up to date before the selection is restored. The selection in local was
    // taken from the old content, so it is mapped too before the record keeps it.
    RemapUndoRecords(document, record, &record->map, &local);
    RestoreSelectionSnapshot(view, &record->selection);
    record->selection = local;
    if (tables) {
        ExchangePool(record->charFormats, record->charFormatCount, document->charFormats);
        ExchangePool(record->charStyles, record->charStyleCount, document->charStyles);
    }
    SetViewToolOf(view, kFirstTextTool, 0);
    SelectObjectInView(view, view->currentObject, 0);
    // New pools give format numbers another meaning throughout the document, so screen fonts are
    // dropped and the main flow is laid out from its start, as is the snapshot's flow if it is
    // another one. Without pools, layout restarts at the paragraph before the run.
    if (tables) {
        FreeScreenFonts(document);
        InvalidateFlowLayout(document->mainFlow, nullptr, kInvalidateFromRestore);
        if (flow != document->mainFlow) InvalidateFlowLayout(flow, nullptr, kInvalidateFromRestore);
    } else {
        const TextPosition restart = RestartBefore(flow, before);
        InvalidateFlowLayout(flow, restart.paragraph ? &restart : nullptr, kInvalidateFromRestore);
    }
    PendingCursorScroll() = 1;
    return 1;
}

// Exchanges the format numbers of count paragraphs, and the paragraph format pools when the record
// has them. The paragraphs themselves stay, so no pointers need remapping, and the recorded
// selection serves for both directions.
int RestoreParaFormatSnapshot(DocumentView* view, UndoRecord* undo, int32_t type) {
    auto* record = static_cast<ParaFormatRecord*>(undo);
    Document* document = record->document;
    TextFlow* flow = record->flow;
    Paragraph* first = ParagraphAtIndex(flow, record->firstIndex);
    if (!first) return kPerformKept;
    // The paragraphs are counted before any is changed: a record of 4 formats with 3 paragraphs
    // left from firstIndex keeps the step and touches nothing.
    int32_t available = 0;
    for (Paragraph* p = first; p && available < record->count; p = p->next) ++available;
    if (available < record->count) return kPerformKept;
    TextPosition restart{};
    restart.paragraph = first;
    restart.ordinal = first->ordinal;
    // The restart is moved back a paragraph, as a changed format can affect how the first
    // paragraph sits against the one before it.
    PreviousParagraph(flow, &restart);
    Paragraph* p = first;
    for (int32_t i = 0; i < record->count; ++i, p = p->next) {
        // The old number goes into the slot the new one came from, so the record ends up holding
        // the formats for the way back.
        const uint16_t current = p->paraFormat;
        p->paraFormat = record->formats[i];
        record->formats[i] = current;
        p->flags |= kParaChanged | kParaUnchecked;
    }
    RestoreSelectionSnapshot(view, &record->selection);
    const bool tables = record->paraFormats != nullptr;
    if (tables) {
        ExchangePool(record->paraFormats, record->paraFormatCount, document->paraFormats);
        ExchangePool(record->paraStyles, record->paraStyleCount, document->paraStyles);
    }
    SetViewToolOf(view, kFirstTextTool, 0);
    SelectObjectInView(view, view->currentObject, 0);
    if (tables) {
        FreeScreenFonts(document);
        InvalidateFlowLayout(document->mainFlow, nullptr, kInvalidateFromRestore);
        // The formats shown may come from the pools just replaced, so both syncs are requested
        // again after the exchange.
        RequestParaFormatSync(view);
        RequestCharFormatSync(view);
    } else {
        InvalidateFlowLayout(flow, &restart, kInvalidatePosition);
    }
    if (!CommitUndo(UndoPartnerType(type), record, 1)) {
        // Exchanging again puts every format back.
        Paragraph* q = first;
        // The walk can start from first again because this restore changes format numbers and
        // leaves the paragraph chain alone.
        for (int32_t i = 0; i < record->count; ++i, q = q->next) {
            const uint16_t current = q->paraFormat;
            q->paraFormat = record->formats[i];
            record->formats[i] = current;
        }
        if (tables) {
            ExchangePool(record->paraFormats, record->paraFormatCount, document->paraFormats);
            ExchangePool(record->paraStyles, record->paraStyleCount, document->paraStyles);
        }
        return kPerformKept;
    }
    return kPerformDone;
}

// On kPerformDone the restorer has already recommitted or freed the record, on kPerformKept it is
// unchanged in ownership, and on kPerformFailed it is freed here; a caller may go on using it only
// when the step was kept.
int PerformUndoRecord(int32_t type, UndoRecord* record) {
    HWND frame = TheProgramFacts()->frameWindow;
    if (frame) SetBusyState(frame, kTextPleaseWait);
    record->flags |= kUndoRecordClosed;
    DocumentView* view = ViewOfRecord(record);
    // Without its drawing context the step is not taken, and it stays.
    if (!view || !AcquireViewContext(view)) {
        // The busy state set above has to be cleared on this early way out as well.
        if (frame) SetBusyState(nullptr, 0);
        return kPerformKept;
    }
    RequestParaFormatSync(view);
    RequestCharFormatSync(view);
    // The selection is hidden while the content it was drawn over still stands, since the restorer
    // may replace both.
    ShowViewSelection(view, 0);
    // Type 0 and types from 140 up are not dispatched; they fail, and the record is given up.
    const int result = type >= 1 && type < kUndoTypeCount ? PerformFamily(view, record, type) : kPerformFailed;
    if (result != kPerformFailed) ShowViewSelection(view, 1);
    ReleaseViewContext(view);
    // Freed after the restorer has returned and the view's context is released.
    if (result == kPerformFailed) FreeUndoRecord(type, record);
    if (frame) SetBusyState(nullptr, 0);
    return result;
}
