/*
 * Builds a second flow from a source flow. It starts as a plain struct copy, after which the
 * document, owner, queue links, paragraphs and page records are replaced so that the two flows do
 * not share them.
 */
#include "editing/text/flow_copies.h"

#include "base/memory/pool.h"
#include "document/model/document.h"
#include "document/model/flow_page_records.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "editing/text/paragraph_copy.h"
#include "layout/formatter/format_queue.h"

TextFlow* DuplicateTextFlow(Document* target, uint16_t kind, void* owner, Document* source, TextFlow* sourceFlow,
                            int32_t blockIndex, bool copyText) {
    auto* flow = static_cast<TextFlow*>(PoolAlloc(target->textPool, sizeof(TextFlow)));
    if (!flow) return nullptr;
    *flow = *sourceFlow;
    flow->document = target;
    // The mask keeps bits 4 to 14 of the source and clears the rest before the kind goes in: flags
    // 0x8013 with kind 2 give 0x0012.
    flow->flags = static_cast<uint16_t>((sourceFlow->flags & 0x7FF0) | kind);
    flow->owner = owner;
    flow->handle = 0;
    // The struct copy brought the source's links along; kept, they would point into a queue this
    // flow was never put in.
    flow->nextPending = nullptr;
    flow->previousPending = nullptr;
    flow->firstParagraph = copyText
                               ? CopyParagraphRange(target, source, sourceFlow->firstParagraph, nullptr, nullptr, 0)
                               : MakeInitialChain(target, 0);
    PageRecord* block = flow->firstParagraph ? CopyPageRecord(target, sourceFlow, blockIndex) : nullptr;
    if (!block) {
        // Until the end of the function pageRecords still points at the source's records, so a
        // failure frees just the new chain and the struct itself.
        if (flow->firstParagraph) FreeParagraphChain(target, flow->firstParagraph);
        PoolFree(flow);
        return nullptr;
    }
    // Tables standing in the copied text stand in the copy: a cell's table reaches its text through them.
    for (Paragraph* p = flow->firstParagraph; copyText && p; p = p->next) {
        DocObject* table = (p->flags & kParaTable) ? ReadObjectAnchor(target, p->text, p->length) : nullptr;
        if (!table) continue;
        table->anchorFlow = flow;
        table->anchorParagraph = p;
    }
    // The block came from the source flow and must start at the copy's own first paragraph.
    block->firstPosition.paragraph = flow->firstParagraph;
    flow->pageRecords = block;
    flow->pageCount = 1;
    // A copy into another document has no line records yet.
    if (copyText) InvalidateFlowLayout(flow, nullptr, kInvalidateNoReuse | kInvalidatePosition);
    return flow;
}
