/*
 * Tells what a text flow belongs to. A page and a header or footer choice lead to the frame and
 * from there to its flow, while a flow leads through its kind and owner back to a note number.
 */
#include "fields/flow_owners.h"

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "objects/interface/header_footer_frames.h"

TextFlow* FindHeaderFooterFlow(DocumentView* view, int header, int page) {
    if (!view || !view->document) return nullptr;
    const TextFrameObject* frame = FindHeaderFooterFrame(view->document, header, page);
    return frame ? frame->flow : nullptr;
}

int32_t GetFlowNoteNumber(const TextFlow* flow) {
    if (!flow) return -1;
    const uint16_t kind = flow->flags & kFlowKindMask;
    if (kind == kFlowMain) return 0;
    if (kind != kFlowFrame || !flow->owner) return -1;
    const auto* frame = static_cast<const DocObject*>(flow->owner);
    if (frame->kind != kObjectTextFrame) return -1;
    const int32_t number = static_cast<const TextFrameObject*>(frame)->noteNumber;
    // A frame from CreateNoteFrame starts with number -1, so until it is numbered its text answers
    // -1, never the main text's 0.
    return number > 0 ? number : -1;
}
