/*
 * Moves between objects and the flows that carry them: one function finds an inline object's
 * anchor code in its paragraph's text and sets an empty selection beside it, the other reads a
 * block's page position from the flow's page records. The object supplies its flow and paragraph,
 * with the main flow as fallback.
 */
#include "objects/interface/selection/object_anchors.h"

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "views/cursor/selection.h"
int MoveCursorToObjectAnchor(Document* document, DocumentView* view, DocObject* object, int direction) {
    TextFlow* flow = object->anchorFlow ? object->anchorFlow : document->mainFlow;
    Paragraph* paragraph = object->anchorParagraph;
    if (!flow || !paragraph) return 0;
    // Steps by whole units, so a byte inside a longer code is not mistaken for an anchor.
    for (uint16_t at = 0; at < paragraph->length; at = NextUnitOffset(paragraph->text, paragraph->length, at)) {
        if (static_cast<uint8_t>(paragraph->text[at]) != kCodeAnchor) continue;
        // A paragraph may hold several anchors; only the one that resolves to this object counts.
        if (ReadObjectAnchor(document, paragraph->text + at, paragraph->length - at) != object) continue;
        if (!AttachViewToFlow(flow, view)) return 0;
        TextPosition position{};
        position.paragraph = paragraph;
        position.ordinal = paragraph->ordinal;
        const bool after = direction == kLeaveDown || direction == kLeaveRight;
        position.offset = static_cast<uint16_t>(after ? at + kAnchorCodeLength : at);
        if (!SetSelection(flow, view, &position, &position)) return 0;
        PendingCursorScroll() = 1;
        return 1;
    }
    return 0;
}

void FlowBlockPageOrigin(TextFlow* flow, DocumentView*, int block, int32_t* x, int32_t* y) {
    *x = 0;
    *y = 0;
    // The zeros set above remain the answer for a block out of range.
    if (!flow || block < 0 || block >= flow->pageCount) return;
    *x = flow->pageRecords[block].rect[0];
    *y = flow->pageRecords[block].rect[1];
}
