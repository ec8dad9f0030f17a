/*
 * Joins text frames into chains that share one flow, and cuts them again. Each frame of a chain
 * points at the same flow and its blockIndex picks the page record it shows, so links, indexes and
 * record count have to change together. LinkFrames and CutChain get the memory they can't do
 * without before they join or part frames. A flow displaced by a link waits in the undo record, if
 * there is one, and the next cut with that record gives it back to the frames.
 */
#include "objects/editing/linked_frames.h"

#include <algorithm>
#include <cstring>

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/text_frames.h"
#include "editing/text/flow_copies.h"
#include "editing/text/flow_cursor.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_objects.h"
#include "layout/formatter/format_queue.h"
#include "objects/editing/object_lifecycle.h"
#include "objects/layout/frame_text_area.h"
#include "platform/windows/busy_state.h"

namespace {

// A link still being chosen counts as the end of the chain, so no walk follows it as if it were a
// frame.
TextFrameObject* NextInChain(const TextFrameObject* frame) {
    return IsChainLinkPending(frame->nextFrame) ? nullptr : frame->nextFrame;
}

int32_t FramesFrom(const TextFrameObject* frame) {
    int32_t count = 0;
    for (; frame; frame = NextInChain(frame)) ++count;
    return count;
}

// The frames from `first` on show the flow's blocks from `index` on; their
// blocks take their geometry again.
void ShowFlowFrom(TextFrameObject* first, TextFlow* flow, int32_t index) {
    for (TextFrameObject* f = first; f; f = NextInChain(f)) {
        f->flow = flow;
        f->blockIndex = index++;
        ReformatFrameText(f, true);
    }
}

// A flow that leaves the frames goes into the record, which then owns it; a
// flow kept nowhere is freed.
void KeepFlow(FrameLinkRecord* record, TextFlow* flow) {
    // The flow leaves the formatting queue first, as it may be freed right after. A flow already
    // held by the record is not overwritten.
    DequeueFlowFormatting(flow);
    if (record && !record->flow)
        record->flow = flow;
    else
        FreeTextFlow(flow);
}

// A new record that can't be committed is freed here, so callers must not touch it afterwards; a
// replayed one is not.
int Commit(FrameLinkRecord* record, int32_t type, bool newEdit) {
    if (CommitUndo(type, record, newEdit ? 1 : 0)) return 1;
    if (newEdit) FreeUndoRecord(type, record);
    return 0;
}

}  // namespace

int LinkFrames(DocumentView* view, TextFrameObject* source, TextFrameObject* target, FrameLinkRecord* record,
               int32_t type) {
    TextFlow* shared = source->flow;
    TextFlow* given = target->flow;
    if (!shared || !given || shared == given) return 0;
    // From here on, each return has to resume the background work.
    SuspendBackgroundWork();
    const bool newEdit = record == nullptr;
    if (newEdit) {
        // Without memory for the record the link is still made, but with no undo step, and
        // KeepFlow then frees the target's flow.
        record = static_cast<FrameLinkRecord*>(AllocUndoRecord(view, sizeof(FrameLinkRecord)));
        if (record) {
            record->head = 0;
            record->first = source;
            record->second = target;
            record->flow = nullptr;
        }
    }
    if (shared->flags & kFlowVerticalAlignMask) ReformatFrameText(source, false);
    // A new link, or a target that brings followers of its own, goes right
    // behind the source; a single frame coming back goes between the source
    // and the frame that followed it.
    if (IsChainLinkPending(target->nextFrame)) target->nextFrame = nullptr;
    TextFrameObject* formerNext = NextInChain(source);
    const bool between = !newEdit && !target->nextFrame && formerNext && formerNext != target;
    // Counts the whole chain as it will be. If B returns between A (block 0) and C, this is 0 + 1
    // for A, 1 for B and 1 for C: 3.
    const int32_t frames = source->blockIndex + 1 + FramesFrom(target) + (between ? FramesFrom(formerNext) : 0);
    const int32_t old = shared->pageCount, added = given->pageCount;
    // The target's records are first appended behind all the old ones, so there must be room for
    // both sets even if fewer frames remain. This is the last step that can stop the link before
    // the chain changes.
    if (!EnsurePageRecords(shared, std::max(old + added, frames))) {
        if (newEdit) FreeUndoRecord(type, record);
        ResumeBackgroundWork();
        return 0;
    }
    // Only page and geometry are taken over; the text positions belong to the target's own text,
    // which leaves the frames below.
    for (int32_t i = 0; i < added; ++i) {
        const PageRecord& from = given->pageRecords[i];
        PageRecord& block = shared->pageRecords[old + i];
        block.pageIndex = from.pageIndex;
        block.textWidth = from.textWidth;
        std::memcpy(block.rect, from.rect, sizeof block.rect);
        std::memcpy(block.insets, from.insets, sizeof block.insets);
    }
    if (between) {
        target->nextFrame = formerNext;
        formerNext->previousFrame = target;
    }
    source->nextFrame = target;
    target->previousFrame = source;
    // Numbers target and followers anew. When B returns between A and C, its record was appended
    // at 2, but B now takes block 1 and C block 2, so both need their geometry again.
    ShowFlowFrom(target, shared, source->blockIndex + 1);
    EnsurePageRecords(shared, frames);

    ReformatFlow(shared, view);
    // The cursor has to leave the given flow before KeepFlow parks or frees it.
    if (view->currentFlow == given) PlaceCursorInFlow(shared, view, 0);
    KeepFlow(record, given);
    // A new edit whose commit fails keeps its link and still returns 1; only a failed replay
    // returns 0.
    if (record && !Commit(record, type, newEdit) && !newEdit) {
        ResumeBackgroundWork();
        return 0;
    }
    MarkDocumentChanged(view->document);
    ResumeBackgroundWork();
    return 1;
}

namespace {

// The frame's block leaves the shared flow and the blocks behind it move one
// down; its neighbours close up, and when it was the chain's first frame the
// text stays with the frame after it.
void CloseUpAround(TextFrameObject* frame, TextFlow* shared) {
    TextFrameObject* previous = frame->previousFrame;
    TextFrameObject* next = NextInChain(frame);
    const int32_t cut = frame->blockIndex;
    if (previous) previous->nextFrame = next;
    if (next) next->previousFrame = previous;
    frame->previousFrame = frame->nextFrame = nullptr;
    // With 4 records and a cut at 1, records 2 and 3 move to 1 and 2 and the count drops to 3. The
    // ranges overlap, hence memmove.
    std::memmove(shared->pageRecords + cut, shared->pageRecords + cut + 1,
                 sizeof(PageRecord) * static_cast<size_t>(shared->pageCount - cut - 1));
    EnsurePageRecords(shared, shared->pageCount - 1);
    // The flow was owned by the frame that leaves, and the next frame's record began further down
    // the text. Now that frame becomes the owner and shows the text from its first paragraph.
    if (cut == 0 && next) {
        shared->owner = next;
        shared->pageRecords[0].firstPosition = TextPosition{};
        shared->pageRecords[0].firstPosition.paragraph = shared->firstParagraph;
        shared->pageRecords[0].firstPosition.ordinal = shared->firstParagraph->ordinal;
    }
    if (next) ShowFlowFrom(next, shared, cut);
}

// Cuts the chain at the frame (see UnlinkFrame); with frameAlone the frame
// leaves on its own even as the chain's first frame.
int CutChain(DocumentView* view, TextFrameObject* frame, FrameLinkRecord* record, bool cutBefore, bool frameAlone) {
    TextFlow* shared = frame->flow;
    TextFrameObject* previous = frame->previousFrame;
    TextFrameObject* next = NextInChain(frame);
    if (!shared || (!previous && !next)) return 0;
    Document* document = view->document;
    // The frames that leave: the frame alone from inside a chain, else all
    // behind the cut.
    const bool alone = frameAlone || (!cutBefore && previous);
    // In a chain A-B-C, cutting at B takes B and C with cutBefore, else B alone. Cutting at A
    // takes B and C, but A alone with frameAlone.
    TextFrameObject* first = alone || previous ? frame : next;
    const int32_t leaving = alone ? 1 : FramesFrom(first);
    TextFlow* flow = record ? record->flow : nullptr;
    if (flow) {
        // The record lets go of the flow, since frames will show it and freeing the record must
        // not free it too.
        record->flow = nullptr;
    } else {
        flow = DuplicateTextFlow(document, kFlowFrame, first, document, shared, first->blockIndex, false);
        if (!flow) return 0;
    }
    // Nothing in the chain has changed yet, so on failure KeepFlow can simply put the flow back
    // into the record, or free it without one.
    if (!EnsurePageRecords(flow, leaving)) {
        KeepFlow(record, flow);
        return 0;
    }
    flow->owner = first;

    if (alone) {
        CloseUpAround(frame, shared);
    } else {
        // The index of the first leaving frame is also the number of blocks that stay. A previous
        // frame surely exists here, as first is either behind one or the successor of the chain's
        // head.
        const int32_t cut = first->blockIndex;
        first->previousFrame->nextFrame = nullptr;
        first->previousFrame = nullptr;
        EnsurePageRecords(shared, cut);
    }
    // Has to follow the cut: it overwrites the block indexes the cut relies on, and walks to the
    // end of the links, which now hold only the leaving frames.
    ShowFlowFrom(first, flow, 0);

    ReformatFlow(shared, view);
    ReformatFlow(flow, view);
    MarkDocumentChanged(document);
    return 1;
}

}  // namespace

int UnlinkFrame(DocumentView* view, TextFrameObject* frame, FrameLinkRecord* record, bool cutBefore) {
    return CutChain(view, frame, record, cutBefore, false);
}

int UnlinkFrameFromChain(DocumentView* view, TextFrameObject* frame) {
    if (!frame->previousFrame && !NextInChain(frame)) {
        frame->nextFrame = nullptr;  // a successor was being chosen: no longer
        return 1;
    }
    return CutChain(view, frame, nullptr, false, true);
}

int UnlinkFrameCommand(DocumentView* view, TextFrameObject* frame) { return UnlinkFrame(view, frame, nullptr, false); }

// Reads the frame's links, so it must run before the cut clears them. The pair is stored in chain
// order, and head tells that the frame itself came first.
int RecordUnlink(DocumentView* view, TextFrameObject* frame) {
    auto* record = static_cast<FrameLinkRecord*>(AllocUndoRecord(view, sizeof(FrameLinkRecord)));
    if (!record) return 0;
    record->head = frame->previousFrame ? 0 : 1;
    record->first = frame->previousFrame ? frame->previousFrame : frame;
    record->second = frame->previousFrame ? frame : NextInChain(frame);
    record->flow = nullptr;
    return Commit(record, kUndoTypeUnlinkFrame, true);
}

int UnlinkFramesForUndo(DocumentView* view, UndoRecord* undo, int32_t type) {
    auto* record = static_cast<FrameLinkRecord*>(undo);
    const bool made = type == kUndoTypeLinkFrames;
    // Undoing a link cuts before the second frame, so its followers leave with it. Repeating an
    // unlink cuts at the frame once taken out, which is the first of the pair if head is set.
    TextFrameObject* frame = made ? record->second : record->head ? record->first : record->second;
    if (!frame || !UnlinkFrame(view, frame, record, made)) return 0;
    return Commit(record, UndoPartnerType(type), false);
}

int RelinkFramesForUndo(DocumentView* view, UndoRecord* undo, int32_t type) {
    auto* record = static_cast<FrameLinkRecord*>(undo);
    // The pair is swapped only for this type with head set; otherwise the second frame goes behind
    // the first, as RecordUnlink stored them.
    const bool exchanged = type == kUndoTypeLinkFrames + 1 && record->head;
    TextFrameObject* source = exchanged ? record->second : record->first;
    TextFrameObject* target = exchanged ? record->first : record->second;
    if (!source || !target) return 0;
    return LinkFrames(view, source, target, record, UndoPartnerType(type));
}

// A flow is found here only while no frame shows it, because CutChain empties the field when it
// hands the flow out.
void FreeFrameLinkRecord(UndoRecord* undo) {
    auto* record = static_cast<FrameLinkRecord*>(undo);
    if (record->flow) FreeTextFlow(record->flow);
    record->flow = nullptr;
}
