/*
 * Finds generated paragraphs by their flags and tells whether a view's flow can hold an index.
 * Only main text and frame flows count, both for building an index and for finding one.
 */
#include "fields/generated_paragraphs.h"

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "fields/index_flows.h"

namespace {

// Answers 0 for a flow that holds an index and 1 to go on, so IndexExists negates the result of
// the walk.
int NoIndexInFlow(TextFlow* flow, void*) {
    const uint16_t kind = flow->flags & kFlowKindMask;
    return !((kind == kFlowMain || kind == kFlowFrame) && FlowHasParagraphFlag(flow, kParaIndexResult));
}

}  // namespace

int FlowHasParagraphFlag(const TextFlow* flow, uint16_t mask) {
    for (const Paragraph* p = flow ? flow->firstParagraph : nullptr; p; p = p->next)
        if (p->flags & mask) return 1;
    return 0;
}

int IndexExists(Document* document) { return !ForEachIndexFlow(document, 0, NoIndexInFlow, nullptr); }

int FlowTakesIndex(const DocumentView* view) {
    if (!view->currentFlow) return 0;
    const uint16_t kind = view->currentFlow->flags & kFlowKindMask;
    return kind == kFlowMain || kind == kFlowFrame;
}

int InGeneratedIndex(const DocumentView* view) {
    const Paragraph* p = view->cursor.position.paragraph;
    return p && (p->flags & kParaIndexResult);
}
