#include "editing/text/frame_links.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/flow_page_records.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "layout/formatter/format_queue.h"
#include "objects/model/selectable_objects.h"

namespace {

// More links than a document can hold objects: a damaged chain.
constexpr int32_t kMaxChainLength = 0x7FFF;

bool IsFrame(const DocObject* object) { return object && object->kind == kObjectTextFrame; }

TextFrameObject* NextInChain(const TextFrameObject* frame) {
    return IsChainLinkPending(frame->nextFrame) ? nullptr : frame->nextFrame;
}

// The flow the chain keeps: the one text of its frames, or the first frame's
// when none has text. NULL when two frames hold texts of their own.
TextFlow* ChainFlow(TextFrameObject* first) {
    TextFlow* chosen = nullptr;
    for (TextFrameObject* f = first; f; f = NextInChain(f)) {
        if (!FlowHoldsText(f->flow) || f->flow == chosen) continue;
        if (chosen) return nullptr;
        chosen = f->flow;
    }
    return chosen ? chosen : first->flow;
}

void ClearSlot(FrameLinkSlot* slots, int32_t count, const DocObject* object) {
    for (int32_t i = 0; slots && i < count; ++i)
        if (slots[i].object == object) slots[i].object = nullptr;
}

// A frame's link to its next or to its previous frame.
TextFrameObject*& Link(TextFrameObject* frame, bool next) { return next ? frame->nextFrame : frame->previousFrame; }

// Links the placed frame to the frame a position names, on the given side,
// unless it has a link there already; a frame that took its place in the
// meantime moves to its other side, so that the placed frame goes back
// between the two. False when the position names no text frame or the
// placed frame is linked elsewhere on that other side.
bool LinkNamed(DocObject* chain, TextFrameObject* placed, uintptr_t position, bool namedBefore) {
    if (!position) return true;
    DocObject* named = ObjectAtChainIndex(chain, position);
    if (!IsFrame(named) || named == placed) return false;
    auto* other = static_cast<TextFrameObject*>(named);
    TextFrameObject*& toward = Link(placed, !namedBefore);
    if (toward && !IsChainLinkPending(toward)) return true;
    TextFrameObject* between = Link(other, namedBefore);
    if (between && !IsChainLinkPending(between) && between != placed) {
        TextFrameObject*& away = Link(placed, namedBefore);
        if (away && !IsChainLinkPending(away) && away != between) return false;
        away = between;
        Link(between, !namedBefore) = placed;
    }
    Link(other, namedBefore) = placed;
    toward = other;
    return true;
}

}  // namespace

uintptr_t FrameChainIndex(DocObject* first, const DocObject* frame) {
    if (!frame || reinterpret_cast<uintptr_t>(frame) == 1) return 0;  // none, or a successor being chosen
    uintptr_t n = 1;
    for (DocObject* o = first; o && n < kChainIndexLimit; o = o->next, ++n)
        if (o == frame) return n;
    return reinterpret_cast<uintptr_t>(frame);
}

DocObject* ObjectAtChainIndex(DocObject* first, uintptr_t index) {
    if (index >= kChainIndexLimit) return reinterpret_cast<DocObject*>(index);
    if (index == 0) return nullptr;
    DocObject* o = first;
    for (uintptr_t n = 1; o && n < index; ++n) o = o->next;
    return o;
}

int RelinkFrameChain(DocumentView* view, TextFrameObject* frame, FrameLinkSlot* slots, int32_t count) {
    TextFrameObject* first = frame;
    int32_t frames = 1;
    for (; first->previousFrame && frames <= kMaxChainLength; ++frames) first = first->previousFrame;
    frames = 0;
    for (TextFrameObject* f = first; f && frames <= kMaxChainLength; f = NextInChain(f)) ++frames;
    TextFlow* flow = ChainFlow(first);
    if (frames > kMaxChainLength || !flow) return 0;

    // Each frame's block as it showed it, before any flow is given up.
    auto* blocks = static_cast<PageRecord*>(MemAlloc(static_cast<uint32_t>(frames) * sizeof(PageRecord)));
    if (!blocks) return 0;
    int32_t k = 0;
    for (TextFrameObject* f = first; f; f = NextInChain(f), ++k) {
        const TextFlow* own = f->flow;
        const int32_t b = own && f->blockIndex >= 0 && f->blockIndex < own->pageCount ? f->blockIndex : 0;
        if (own && own->pageCount > 0)
            blocks[k] = own->pageRecords[b];
        else
            std::memset(&blocks[k], 0, sizeof(PageRecord));
        // The text's place in the blocks is found again by the layout.
        blocks[k].firstPosition = TextPosition{};
    }
    if (!EnsurePageRecords(flow, frames)) {
        MemFree(blocks);
        return 0;
    }
    std::memcpy(flow->pageRecords, blocks, static_cast<size_t>(frames) * sizeof(PageRecord));
    MemFree(blocks);
    flow->pageRecords[0].firstPosition.paragraph = flow->firstParagraph;
    flow->pageRecords[0].firstPosition.ordinal = flow->firstParagraph->ordinal;

    k = 0;
    for (TextFrameObject* f = first; f; f = NextInChain(f), ++k) {
        TextFlow* own = f->flow;
        if (own && own != flow && own->pageCount <= 1) FreeTextFlow(own);
        f->flow = flow;
        f->blockIndex = k;
        ClearSlot(slots, count, f);
    }
    flow->owner = first;
    ReformatFlow(flow, view);
    return 1;
}

int RestoreFrameLinks(DocumentView* view, FrameLinkSlot* slots, int32_t count) {
    int32_t limit = 0;
    DocObject* chain = GetSelectableObjects(view, &limit);
    int ok = 1;
    for (int32_t i = 0; i < count; ++i) {
        if (!IsFrame(slots[i].object)) continue;
        auto* frame = static_cast<TextFrameObject*>(slots[i].object);
        if (!LinkNamed(chain, frame, slots[i].previousFrame, true)) ok = 0;
        if (!LinkNamed(chain, frame, slots[i].nextFrame, false)) ok = 0;
    }
    // Whatever was linked shares one flow again; a frame whose chain cannot
    // share one leaves it, and its neighbours close up as they were.
    for (int32_t i = 0; i < count; ++i) {
        if (!IsFrame(slots[i].object) || !IsLinkedFrame(slots[i].object)) continue;
        auto* frame = static_cast<TextFrameObject*>(slots[i].object);
        if (RelinkFrameChain(view, frame, slots, count)) continue;
        ok = 0;
        TextFrameObject* next = NextInChain(frame);
        if (frame->previousFrame) frame->previousFrame->nextFrame = next;
        if (next) next->previousFrame = frame->previousFrame;
        frame->previousFrame = frame->nextFrame = nullptr;
    }
    return ok;
}
