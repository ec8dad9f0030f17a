/*
 * Moves the cursor across the border between an object and text, in both directions, and tells
 * where a flow block lies on its page. Going in, the object's kind picks the route: a frame's
 * text, a table cell, or a group's members in turn. Going out, the anchor paragraph is searched
 * for the code that refers to the object, and a caret is set beside it.
 */
#include "objects/editing/object_text_cursor.h"

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_hooks.h"
#include "document/objects/doc_object.h"
#include "editing/text/flow_cursor.h"
#include "objects/model/shape_objects.h"
#include "tables/layout/cell_flows.h"
#include "tables/model/table.h"

int EnterObjectText(DocumentView* view, DocObject* object, int mode) {
    switch (object->kind) {
        case kObjectTextFrame:
            return PlaceCursorInFrameText(view, object, mode) ? 1 : 0;
        case kObjectTable: {
            TextFlow* cell = GetCellFlow(view->document, view, static_cast<TableObject*>(object)->table, 0, 0, 0);
            return cell && PlaceCursorInFlow(cell, view, mode == kEnterAtEnd ? 1 : 0) ? 1 : 0;
        }
        case kObjectGroup:
            // Members may be groups themselves, hence the recursion; an empty group gives 0.
            for (DocObject* m = static_cast<GroupObject*>(object)->firstMember; m; m = m->next)
                if (EnterObjectText(view, m, mode)) return 1;
            return 0;
        default:
            return 0;
    }
}

int MoveCursorToObjectAnchor(Document* document, DocumentView* view, DocObject* object, int direction) {
    TextFlow* flow = object->anchorFlow ? object->anchorFlow : document->mainFlow;
    Paragraph* paragraph = object->anchorParagraph;
    if (!flow || !paragraph) return 0;
    // Steps unit by unit, not byte by byte, so that a data byte inside a longer code is not taken
    // for an anchor code.
    for (uint16_t at = 0; at < paragraph->length; at = NextUnitOffset(paragraph->text, paragraph->length, at)) {
        if (static_cast<uint8_t>(paragraph->text[at]) != kCodeAnchor) continue;
        // A paragraph can hold several anchors; those of other objects are passed over.
        if (ReadObjectAnchor(document, paragraph->text + at, paragraph->length - at) != object) continue;
        if (!AttachViewToFlow(flow, view)) return 0;
        TextPosition position{};
        position.paragraph = paragraph;
        position.ordinal = paragraph->ordinal;
        const bool after = direction == kLeaveDown || direction == kLeaveRight;
        // For an anchor at offset 10, up and left give 10, down and right give 10 +
        // kAnchorCodeLength, just behind the code.
        position.offset = static_cast<uint16_t>(after ? at + kAnchorCodeLength : at);
        // The same position for both ends makes the selection a caret.
        if (!SetViewSelection(flow, view, &position, &position)) return 0;
        PendingCursorScroll() = 1;
        return 1;
    }
    return 0;
}

void FlowBlockPageOrigin(TextFlow* flow, DocumentView*, int block, int32_t* x, int32_t* y) {
    *x = 0;
    *y = 0;
    if (!flow || block < 0 || block >= flow->pageCount) return;
    *x = flow->pageRecords[block].rect[0];
    *y = flow->pageRecords[block].rect[1];
}
