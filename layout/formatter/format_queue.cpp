#include "layout/formatter/format_queue.h"

#include "document/model/document.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"

namespace {

bool IsQueued(const TextFlow* flow) {
    for (const TextFlow* f = flow->document->pendingFlows; f; f = f->nextPending) {
        if (f == flow) return true;
    }
    return false;
}

}  // namespace

void InvalidateFlowLayout(TextFlow* flow, const TextPosition* position, uint32_t) {
    const bool fromStart = !position || !position->paragraph;
    const TextPosition& current = flow->restartPosition;
    // The restart position only ever moves towards the start of the flow.
    if (fromStart) {
        flow->restartPosition = TextPosition{};
        flow->flags &= ~kFlowFormatterFlag;
    } else if (flow->formatState != kFlowQueued || (current.paragraph && position->ordinal < current.ordinal)) {
        flow->restartPosition = *position;
    }
    flow->layoutExtent = 0;
    flow->formatState = kFlowQueued;
    if (!IsQueued(flow)) {
        flow->nextPending = flow->document->pendingFlows;
        flow->document->pendingFlows = flow;
    }
}

void DequeueFlowFormatting(TextFlow* flow) {
    for (TextFlow** link = &flow->document->pendingFlows; *link; link = &(*link)->nextPending) {
        if (*link == flow) {
            *link = flow->nextPending;
            break;
        }
    }
    flow->nextPending = nullptr;
    if (flow->document->formattingFlow == flow) flow->document->formattingFlow = nullptr;
}
