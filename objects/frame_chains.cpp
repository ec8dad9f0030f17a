// Interim service: taking a text frame out of its chain of linked frames, until the objects are built.
#include "objects/frame_chains.h"

#include <cstring>

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "document/objects/text_frames.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_records.h"
#include "objects/object_lifecycle.h"

int UnlinkFrameFromChain(DocumentView* view, TextFrameObject* frame) {
    TextFrameObject* previous = frame->previousFrame;
    TextFrameObject* next = IsChainLinkPending(frame->nextFrame) ? nullptr : frame->nextFrame;
    if (!previous && !next) {
        frame->nextFrame = nullptr;  // a successor was being chosen: no longer
        return 1;
    }
    TextFlow* shared = frame->flow;
    const int32_t block = frame->blockIndex;
    if (!shared || block < 0 || block >= shared->pageCount) return 0;
    Document* document = view->document;
    // The frame's own text starts empty in the place its block had.
    TextFlow* own = DuplicateTextFlow(document, kFlowFrame, frame, document, shared, block, false);
    if (!own) return 0;

    if (previous) previous->nextFrame = next;
    if (next) next->previousFrame = previous;
    if (block == 0) shared->owner = next;
    std::memmove(shared->pageRecords + block, shared->pageRecords + block + 1,
                 sizeof(PageRecord) * static_cast<size_t>(shared->pageCount - block - 1));
    EnsurePageRecords(shared, shared->pageCount - 1);
    for (TextFrameObject* later = next; later && !IsChainLinkPending(later); later = later->nextFrame)
        --later->blockIndex;

    frame->flow = own;
    frame->blockIndex = 0;
    frame->previousFrame = frame->nextFrame = nullptr;
    ReformatFlow(own, view);
    ReformatFlow(shared, view);
    return 1;
}
