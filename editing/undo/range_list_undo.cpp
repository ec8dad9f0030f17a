#include "editing/undo/range_list_undo.h"

#include "base/memory/allocator.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/selection_range.h"
#include "document/model/text_flow.h"
#include "document/model/view_hooks.h"
#include "editing/text/paragraph_chains.h"
#include "editing/text/paragraph_copy.h"
#include "editing/text/text_units.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_perform.h"
#include "layout/formatter/format_queue.h"

namespace {

int32_t newRangeListRecord = 0;

// While the replacements of a run change text only within paragraphs, the
// flows keep their paragraphs: each place's index is found by walking from
// the last place, not from the flow's start, and the flow's length is counted once.
struct HeldIndexes {
    int held = 0;
    const TextFlow* flow = nullptr;
    Paragraph* at = nullptr;
    int32_t atIndex = 0;
    int32_t count = -1;
};
HeldIndexes heldIndexes;

int32_t IndexInFlow(TextFlow* flow, Paragraph* paragraph) {
    HeldIndexes& h = heldIndexes;
    if (!h.held || !paragraph) return ParagraphIndexInFlow(flow, paragraph);
    if (h.flow != flow || !h.at) h = {1, flow, flow->firstParagraph, 0, -1};
    // Outwards from the last place in both directions.
    Paragraph* forward = h.at;
    Paragraph* backward = h.at;
    for (int32_t d = 0; forward || backward; ++d) {
        if (forward == paragraph || backward == paragraph) {
            h.atIndex += forward == paragraph ? d : -d;
            h.at = paragraph;
            return h.atIndex;
        }
        if (forward) forward = forward->next;
        if (backward) backward = backward->previous;
    }
    return ParagraphIndexInFlow(flow, paragraph);
}

int32_t CountInFlow(TextFlow* flow) {
    HeldIndexes& h = heldIndexes;
    if (!h.held) return ParagraphIndexInFlow(flow, nullptr);
    if (h.flow != flow || !h.at) h = {1, flow, flow->firstParagraph, 0, -1};
    if (h.count < 0) h.count = ParagraphIndexInFlow(flow, nullptr);
    return h.count;
}

constexpr int32_t kRangeGrowth = 10;

RangeListRecord* OpenRangeList(Document* document, int32_t type) {
    UndoEntry* entry = LastUndoEntry(document);
    if (!entry || entry->callback != UndoEntryCallback || entry->type != type || !entry->record) return nullptr;
    return (entry->record->flags & kUndoRecordClosed) ? nullptr : static_cast<RangeListRecord*>(entry->record);
}

ReplacedRange* AppendRange(RangeListRecord* record) {
    if (record->count == record->capacity) {
        // A replace all may touch more places than one pool block can list:
        // the ranges live on the heap, which has no such limit, and grow by
        // half so that thousands of places are not copied over and over.
        const int32_t growth = record->capacity / 2 > kRangeGrowth ? record->capacity / 2 : kRangeGrowth;
        const int32_t capacity = record->capacity + growth;
        void* grown = MemRealloc(record->ranges, static_cast<uint32_t>(capacity) * sizeof(ReplacedRange));
        if (!grown) return nullptr;
        record->ranges = static_cast<ReplacedRange*>(grown);
        record->capacity = capacity;
    }
    ReplacedRange* range = &record->ranges[record->count++];
    *range = ReplacedRange{};
    return range;
}

// Pairs the objects of `count` copies with those of the originals from `original` on.
void MapCopies(Document* document, PointerMap* map, Paragraph* original, Paragraph* copy, int32_t count) {
    for (; count > 0 && original && copy; --count, original = original->next, copy = copy->next)
        MapParagraphObjects(document, map, original, copy);
}

Paragraph* DetachFirst(Document* document, Paragraph* chain) {
    Paragraph* rest = chain->next;
    chain->next = nullptr;
    FreeParagraphChain(document, chain);
    if (rest) rest->previous = nullptr;
    return rest;
}

Paragraph* DetachLast(Document* document, Paragraph* chain, Paragraph* last) {
    Paragraph* rest = last == chain ? nullptr : chain;
    if (last->previous) last->previous->next = nullptr;
    last->previous = nullptr;
    FreeParagraphChain(document, last);
    return rest;
}

// Finds the paragraphs of one flow by index, walking from the last one
// found: the ranges of a replace all lie close to each other, so that
// undoing thousands of them does not walk the flow from its start each time.
struct FlowWalker {
    TextFlow* flow = nullptr;
    int32_t count = 0;
    Paragraph* at = nullptr;
    int32_t atIndex = 0;

    void Start(TextFlow* f) {
        flow = f;
        count = ParagraphIndexInFlow(f, nullptr);
        Rewind();
    }
    void Rewind() {
        at = flow->firstParagraph;
        atIndex = 0;
    }
    // NULL for the index after the last paragraph.
    Paragraph* Seek(int32_t index) {
        if (index >= count) return nullptr;
        if (!at || index < atIndex - index) Rewind();
        while (atIndex < index) {
            at = at->next;
            ++atIndex;
        }
        while (atIndex > index) {
            at = at->previous;
            --atIndex;
        }
        return at;
    }
};

int32_t ChainLength(const Paragraph* chain) {
    int32_t length = 0;
    for (; chain; chain = chain->next) ++length;
    return length;
}

// Exchanges one range with the flow's paragraphs at its place; 0 when the
// flow no longer has them (the range stays as it is).
bool ExchangeRange(Document* document, ReplacedRange* range, FlowWalker* walker, SelectionSnapshot* local) {
    TextFlow* flow = range->flow;
    const int32_t count = walker->count;
    const int32_t stopIndex = count - range->afterCount;
    if (range->firstIndex < 0 || stopIndex < range->firstIndex || stopIndex > count) return false;
    Paragraph* first = walker->Seek(range->firstIndex);
    Paragraph* stop = walker->Seek(stopIndex);
    Paragraph* before = range->firstIndex > 0 ? walker->Seek(range->firstIndex - 1) : nullptr;
    const int32_t restored = ChainLength(range->chain);
    Paragraph* cut = nullptr;
    if (first && first != stop) {
        UnlinkParagraphs(flow, first, stop);
        cut = first;
        cut->previous = nullptr;
        RegisterChainObjects(document, cut, 0);
    }
    if (range->chain) {
        RegisterChainObjects(document, range->chain, 1);
        LinkParagraphsAfter(flow, before, range->chain);
        // The restored run orders with the paragraph before it until the
        // formatter numbers the flow again.
        const uint16_t base = before ? before->ordinal : 0;
        for (Paragraph* p = range->chain; p && p != stop; p = p->next) p->ordinal = base;
    }
    range->chain = cut;
    // The walker goes on from a paragraph that stayed in the flow.
    walker->count = count - (stopIndex - range->firstIndex) + restored;
    if (before) {
        walker->at = before;
        walker->atIndex = range->firstIndex - 1;
    } else {
        walker->Rewind();
    }
    RemapUndoRecords(document, nullptr, &range->map, local);
    return true;
}

// Walks the ranges (backwards when undoing a replacement); the number exchanged.
int32_t ExchangeRanges(RangeListRecord* record, int32_t type, SelectionSnapshot* local) {
    Document* document = record->document;
    const bool reverse = type == kUndoTypeReplace;
    FlowWalker walker;
    int32_t exchanged = 0;
    for (int32_t n = 0; n < record->count; ++n) {
        ReplacedRange* range = &record->ranges[reverse ? record->count - 1 - n : n];
        if (range->flow != walker.flow) {
            if (walker.flow) InvalidateFlowLayout(walker.flow, nullptr, kInvalidatePosition);
            walker.Start(range->flow);
        }
        if (ExchangeRange(document, range, &walker, local)) ++exchanged;
    }
    if (walker.flow) InvalidateFlowLayout(walker.flow, nullptr, kInvalidatePosition);
    return exchanged;
}

}  // namespace

void SetNewRangeListRecord(int32_t startsNew) { newRangeListRecord = startsNew; }

int BeginRangeListUndo(TextFlow* flow, DocumentView* view, int32_t type) {
    Document* document = view->document;
    if (newRangeListRecord) {
        newRangeListRecord = 0;
    } else if (RangeListRecord* open = OpenRangeList(document, type)) {
        return AddSelectionToRangeList(open, flow, view);
    }
    auto* record = static_cast<RangeListRecord*>(AllocUndoRecord(view, sizeof(RangeListRecord)));
    if (!record) return 0;
    if (!AddSelectionToRangeList(record, flow, view) || !CommitUndo(type, record, 1)) {
        FreeUndoRecord(type, record);
        return 0;
    }
    return 1;
}

void HoldParagraphIndexes(int hold) { heldIndexes = {hold ? 1 : 0, nullptr, nullptr, 0, -1}; }

int AddSelectionToRangeList(UndoRecord* undo, TextFlow* flow, DocumentView* view) {
    auto* record = static_cast<RangeListRecord*>(undo);
    if (view->currentFlow == flow) {
        const int32_t cursor = IndexInFlow(flow, view->cursor.position.paragraph);
        const int32_t anchor =
            view->selectionKind == kSelectionText ? IndexInFlow(flow, view->anchor.position.paragraph) : cursor;
        RecordSelectionSnapshotAt(view, &record->selection, cursor, anchor);
    } else {
        RecordSelectionSnapshot(view, &record->selection);
    }
    TextPosition start, end;
    GetSelectionRange(view, &start, &end);
    return AddRangeToRangeList(record, flow, view, start.paragraph, end.paragraph);
}

int AddRangeToRangeList(UndoRecord* undo, TextFlow* flow, DocumentView*, Paragraph* start, Paragraph* end) {
    auto* record = static_cast<RangeListRecord*>(undo);
    Document* document = record->document;
    const int32_t a = IndexInFlow(flow, start);
    int32_t b = a;
    for (Paragraph* p = start; p && p != end; p = p->next) ++b;
    Paragraph* lastCopy = nullptr;
    Paragraph* copy = CopyParagraphRange(document, document, start, end, &lastCopy, 0);
    if (!copy) return 0;
    int32_t copied = 1;
    for (Paragraph* p = copy; p != lastCopy; p = p->next) ++copied;
    const int32_t grown = copied - 1;
    // Places come in text order (either way): only the flow's last range
    // can be a neighbour.
    ReplacedRange* last = nullptr;
    for (int32_t n = record->count - 1; n >= 0 && !last; --n)
        if (record->ranges[n].flow == flow) last = &record->ranges[n];
    if (ReplacedRange* range = last) {
        if (range->firstIndex == b) {
            // The range's older copy of paragraph b stays; the rest goes in front.
            copy = DetachLast(document, copy, lastCopy);
            if (copy) {
                MapCopies(document, &range->map, start, copy, grown);
                lastCopy = GetLastParagraph(copy);
                lastCopy->next = range->chain;
                if (range->chain) range->chain->previous = lastCopy;
                range->chain = copy;
            }
            range->firstIndex -= grown;
            range->paragraphCount += grown;
            return 1;
        }
        if (range->firstIndex + range->paragraphCount == a + 1) {
            copy = DetachFirst(document, copy);
            if (copy) {
                MapCopies(document, &range->map, start->next, copy, grown);
                Paragraph* tail = GetLastParagraph(range->chain);
                if (tail) {
                    tail->next = copy;
                    copy->previous = tail;
                } else {
                    range->chain = copy;
                }
            }
            range->afterCount -= grown;
            range->paragraphCount += grown;
            return 1;
        }
    }
    ReplacedRange* range = AppendRange(record);
    if (!range) {
        FreeParagraphChain(document, copy);
        return 0;
    }
    const int32_t flowCount = CountInFlow(flow);
    range->flow = flow;
    range->chain = copy;
    range->paragraphCount = copied;
    range->firstIndex = a;
    range->afterCount = flowCount - b - 1;
    MapCopies(document, &range->map, start, copy, copied);
    return 1;
}

int RestoreRangeList(DocumentView* view, UndoRecord* undo, int32_t type) {
    auto* record = static_cast<RangeListRecord*>(undo);
    SelectionSnapshot local;
    RecordSelectionSnapshot(view, &local);
    if (!ExchangeRanges(record, type, &local) && record->count > 0) return 0;
    RestoreSelectionSnapshot(view, &record->selection);
    record->selection = local;
    SetViewToolOf(view, kFirstTextTool, 0);
    PendingCursorScroll() = 1;
    const int32_t partner = UndoPartnerType(type);
    if (!CommitUndo(partner, record, 1)) {
        // Walking the other way exchanges every range back; the step is dropped.
        ExchangeRanges(record, partner, &local);
        RestoreSelectionSnapshot(view, &local);
        return 0;
    }
    return 1;
}

void FreeRangeList(RangeListRecord* record) {
    for (int32_t n = 0; n < record->count; ++n) {
        ReplacedRange& range = record->ranges[n];
        if (range.chain) FreeParagraphChain(record->document, range.chain);
        ClearPointerMap(&range.map);
    }
    MemFree(record->ranges);
    record->ranges = nullptr;
    record->count = record->capacity = 0;
}
