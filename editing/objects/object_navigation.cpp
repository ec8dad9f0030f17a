// Stepping through a document's objects with the keyboard and activating
// one: scrolling to it, selecting it and entering its text.
#include "editing/objects/object_navigation.h"

#include "document/model/document.h"
#include "document/model/document_hooks.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_hooks.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/text/flow_cursor.h"
#include "layout/layout.h"
#include "objects/editing/object_text_cursor.h"
#include "tables/layout/cell_flows.h"
#include "tables/model/table.h"

namespace {

// The lock option counts only outside the header and footer view, where page objects can be
// reached whatever it says.
bool PageObjectsEligible(const Document* document) {
    return document->kind == kDocumentHeaderFooterView || !(document->options & kDocPageObjectsLocked);
}

// With the text tool only frames, tables, check boxes and drop-downs qualify, so the keyboard
// passes over pictures and other shapes.
bool Eligible(const DocumentView* view, const DocObject* object) {
    if (object->displayFlags & kObjectNotCycled) return false;
    if (IsTextTool(view)) {
        const uint8_t k = object->kind;
        if (k != kObjectTextFrame && k != kObjectTable && k != kObjectCheckBox && k != kObjectDropDown) return false;
    }
    return !(object->flags & kObjectPageObject) || PageObjectsEligible(view->document);
}

// A frame that continues another frame's text is never a stop of its own:
// its text is reached through the first frame of its chain.
bool IsStop(const DocumentView* view, const DocObject* object) {
    const bool continuesChain =
        object->kind == kObjectTextFrame && static_cast<const TextFrameObject*>(object)->previousFrame;
    return !continuesChain && Eligible(view, object);
}

// The block of the anchor flow that holds an inline object.
int AnchorBlock(const DocObject* object) {
    // Needs an object with an anchor flow, which is read without a test; ActivateObject checks for
    // it first.
    const TextFlow* flow = object->anchorFlow;
    const Paragraph* paragraph = object->anchorParagraph;
    const uint16_t kind = flow->flags & kFlowKindMask;
    // Only the main flow and frames running over several blocks look the block up through the
    // anchor's line. Other flows, and an anchor line the paragraph does not have, use the object's
    // page field.
    const bool byLine = kind == kFlowMain || (kind == kFlowFrame && flow->pageCount > 1);
    if (byLine && paragraph && object->anchorLine < paragraph->lineCount)
        return paragraph->lines[object->anchorLine].location & kLinePageIndexMask;
    return object->page;
}

}  // namespace

int SelectNextObject(DocumentView* view, bool forward) {
    Document* document = view->document;
    // The walk follows list order, so a stale order is repaired before any index is taken.
    if (!document->objectsSorted) SortObjects(document);
    const int n = document->objectCount;
    if (n == 0) return 0;
    DocObject* found = nullptr;
    const int current = view->currentObject ? ObjectListIndex(document, view->currentObject) : -1;
    if (!view->currentObject) {
        // With no current object, forward takes the first stop in the list and backward the last.
        for (int i = 0; i < n && !found; ++i) {
            DocObject* candidate = document->objectList[forward ? i : n - 1 - i];
            if (IsStop(view, candidate)) found = candidate;
        }
    } else {
        const int a = current < 0 ? 0 : current;
        // Stepping back adds n - 1 so that the remainder never goes negative: with 5 objects,
        // entry 0 leads to (0 + 4) % 5 = 4 and then to (4 + 4) % 5 = 3.
        const int step = forward ? 1 : n - 1;
        // The walk wraps round and ends on returning to its starting entry, which is not tested. A
        // document whose only object is current therefore gives 0.
        for (int b = (a + step) % n; b != a && !found; b = (b + step) % n) {
            if (IsStop(view, document->objectList[b])) found = document->objectList[b];
        }
    }
    if (!found) return 0;
    return ActivateObject(view, found, false);
}

int ActivateObject(DocumentView* view, DocObject* object, bool direct) {
    Document* document = view->document;
    const bool textMode = IsTextTool(view);
    // The direct flag matters only with the text tool: the object is selected where it is, without
    // scrolling or entering its text.
    if (textMode && direct) {
        SelectObjectInView(view, object, 0);
        SyncViewObjectSelection(view);
        NoteViewObjectListChanged(document, view);
        return 1;
    }
    int32_t x = object->x;
    int32_t y = object->y;
    // A picture under the text tool keeps its own coordinates even when it is anchored.
    const bool anchored = object->anchorFlow && !(textMode && object->kind == kObjectPicture);
    if (anchored) {
        int32_t originX = 0, originY = 0;
        // An anchored object's position counts from its block, so the block's origin on the page
        // is added before scrolling.
        FlowBlockPageOrigin(object->anchorFlow, view, AnchorBlock(object), &originX, &originY);
        x += originX;
        y += originY;
        if (x == 0 && y == 0) {
            x = object->x;
            y = object->y;
        }
    }
    ScrollViewToArea(document->mainFlow, view, object->page, x, y, object->width, object->height, 0, kScrollWithMargin,
                     1);
    if (!textMode) {
        // Outside the text tool the object is selected as a whole and its text is not entered.
        SelectObjectInView(view, object, 0);
    } else if (object->kind == kObjectCheckBox || object->kind == kObjectDropDown) {
        // Check boxes and drop-downs are selected as objects even with the text tool.
        SelectObjectInView(view, object, 0);
        SyncViewObjectSelection(view);
    } else {
        // Entering at the start comes first; for a frame or table the calls below then widen the
        // selection to the whole text of the frame or of the first cell.
        EnterObjectText(view, object, kEnterAtStart);
        if (object->kind == kObjectTextFrame) {
            PlaceCursorInFrameText(view, object, kSelectWhole);
        } else if (object->kind == kObjectTable) {
            // When the first cell yields no flow, the result of EnterObjectText stands.
            if (TextFlow* cell = GetCellFlow(document, view, static_cast<TableObject*>(object)->table, 0, 0, 1))
                PlaceCursorInFlow(cell, view, kSelectWhole);
        }
    }
    NoteViewObjectListChanged(document, view);
    return 1;
}
