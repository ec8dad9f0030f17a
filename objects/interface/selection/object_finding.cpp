/*
 * Answers what lies under a point by trying several sources in a fixed order and stopping at the
 * first hit: the current object, inline objects of the main text, the page's own chain, the
 * section's page objects, then notes. FindAtPoint holds that order and the public searches narrow
 * it with masks of kinds, one bit per kind. Inline objects are located through the text layout,
 * which needs the view's context set to the page's transform, while the others are found by
 * walking chains. The cursor choice and the nearest-object search use the same boxes and chains
 * but do not go through FindAtPoint.
 */
#include "objects/interface/selection/object_finding.h"

#include <algorithm>

#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "editing/text/text_positions.h"
#include "layout/painter/view_painter.h"
#include "objects/interface/object_drag_state.h"
#include "objects/interface/object_hits.h"
#include "objects/model/object_placement.h"
#include "views/input/hit_testing.h"
#include "views/window/view_context.h"

namespace {

// Every bit but bit 0 is set, so an object of kind 0 is not matched.
constexpr uint32_t kEveryKind = 0xFFFFFFFE;
constexpr int32_t kWholeChain = 0x7FFF;

// The object's box (left, top, right, bottom), its edges in order whichever way it was drawn.
void OrderedBox(const DocObject* object, int32_t box[4]) {
    // Width and height may be negative: x 500 with width -200 gives a box from 300 to 500.
    box[0] = std::min(object->x, object->x + object->width);
    box[2] = std::max(object->x, object->x + object->width);
    box[1] = std::min(object->y, object->y + object->height);
    box[3] = std::max(object->y, object->y + object->height);
}

bool HeaderView(const Document* document) { return document->kind == kDocumentHeaderFooterView; }

// The page count is the main flow's, yet it also guards the index into document->pages, so both
// must be present.
bool PageExists(const Document* document, int page) {
    return document->pages && document->mainFlow && page >= 0 && page < document->mainFlow->pageCount;
}

// The index of the text block that holds an inline object's anchor.
int AnchorBlockOf(const DocObject* object) {
    // Without an anchor paragraph, or with a line index beyond its laid-out lines, block 0 is the
    // answer.
    const Paragraph* p = object->anchorParagraph;
    return p && object->anchorLine < p->lineCount ? LinePage(p->lines[object->anchorLine]) : 0;
}

// Tables are left out although they may be inline; they are judged by their own page field, as is
// an inline object without a flow.
bool AnchoredInline(const DocObject* object) {
    return (object->flags & kObjectInline) && object->anchorFlow && object->kind != kObjectTable;
}

// The page an object lies on: an inline object's is that of its anchor in
// the main text, whose blocks are its pages and share their coordinates.
bool LiesOnPage(const Document* document, const DocObject* object, int page) {
    if (!AnchoredInline(object)) return object->page == page;
    // An object anchored in another flow, such as a frame's text, lies on no page by this test,
    // because that flow's block numbers are not page numbers.
    return object->anchorFlow == document->mainFlow && AnchorBlockOf(object) == page;
}

// An inline object counts where the text position names it for these kinds;
// the others must lie under the point.
bool HitWhereverNamed(int kind) {
    return kind == kObjectPicture || kind == kObjectOle || kind == kObjectCheckBox || kind == kObjectDropDown;
}

DocObject* FindInChain(DocumentView* view, DocObject* head, int32_t x, int32_t y, uint32_t kinds,
                       uint32_t borderOnlyKinds) {
    return FindObjectInChain(view, head, kWholeChain, x, y, kinds, borderOnlyKinds);
}

DocObject* FindAtPoint(DocumentView* view, int32_t x, int32_t y, int page, uint32_t kinds, uint32_t borderOnlyKinds) {
    Document* document = view->document;
    // The shortcut is refused for group members and unwanted kinds. With several objects selected
    // it is open only to a text tool whose selection is of objects, so otherwise the normal search
    // decides which one is hit.
    DocObject* current = view->currentObject;
    // The current object first: its handles reach beyond its rectangle.
    if (current && !(current->flags & kObjectGroupMember) && (kinds & (1u << current->kind)) &&
        LiesOnPage(document, current, page) &&
        ((IsTextTool(view) && view->selectionKind == kSelectionObjects) || view->selectedObjectCount <= 1) &&
        HitTestObject(view, current, x, y) != kHitNothing &&
        // A kind taken only at its frame is not taken inside it, current or not.
        (!(borderOnlyKinds & (1u << current->kind)) || IsPointOnObject(view, current, x, y, borderOnlyKinds)))
        return current;
    DocObject* found = nullptr;
    TextFlow* main = document->mainFlow;
    if (PageExists(document, page)) {
        if (DrawingContext* context = AcquireViewDC(view)) {
            // The inline search reads the point through the view's context, so the page transform
            // must be in place first; if it cannot be set, the search is skipped.
            if (SetFrameTransform(main, view, page, context)) found = FindInlineObjectAt(main, view, x, y);
            ReleaseViewDC(view);
        }
    }
    // An inline object of an unwanted kind, or of one taken only at its frame, is dropped so that
    // the later sources still get their turn.
    if (found && (!(kinds & (1u << found->kind)) || (borderOnlyKinds & (1u << found->kind)))) found = nullptr;
    if (!found && !HeaderView(document))
        found = PageExists(document, page)
                    ? FindInChain(view, document->pages[page].objects, x, y, kinds, borderOnlyKinds)
                    : nullptr;
    if (!found && (kinds == kEveryKind || (kinds & (1u << kObjectTextFrame)))) {
        // This search takes no mask of wanted kinds, so its result is checked against kinds
        // afterwards.
        found = FindSectionObjectAt(document, view, page, x, y, borderOnlyKinds);
        if (found && !(kinds & (1u << found->kind))) found = nullptr;
    }
    // Notes count as text frames here, and the hit comes back through the last argument.
    if (!found && PageExists(document, page) && document->hasNotes && (kinds & (1u << kObjectTextFrame)))
        NoteFlowAtPoint(document, view, &document->pages[page], page, x, y, &found);
    return found;
}

}  // namespace

DocObject* FindPageObjectAt(Document* document, DocumentView* view, int page, int32_t x, int32_t y,
                            uint32_t borderOnlyKinds) {
    if (!PageExists(document, page)) return nullptr;
    return FindInChain(view, document->pages[page].objects, x, y, kEveryKind, borderOnlyKinds);
}

DocObject* FindSectionObjectAt(Document* document, DocumentView* view, int page, int32_t x, int32_t y,
                               uint32_t borderOnlyKinds) {
    if (!PageExists(document, page)) return nullptr;
    if ((document->options & kDocPageObjectsLocked) && !HeaderView(document)) return nullptr;
    const Section* section = PageSection(document, page);
    // With a first page index of 4 and one headerless page, page 4 gives nothing and page 5 is the
    // first to show page objects.
    if (!section || page < section->firstPageIndex + section->headerlessPages) return nullptr;
    return FindInChain(view, GetSectionPageObjects(document, page), x, y, kEveryKind, borderOnlyKinds);
}

DocObject* FindInlineObjectAt(TextFlow* flow, DocumentView* view, int32_t x, int32_t y) {
    TextPosition at{};
    // The text layout names the object at the point; that may be a near match, hence the box test
    // below for kinds that must really be hit.
    DocObject* object = PositionFromPoint(flow, view, &at, x, y, nullptr, nullptr, 0);
    if (!object || !(object->flags & kObjectInline) || object->kind == kObjectTable) return nullptr;
    if (HitWhereverNamed(object->kind)) return object;
    if (object->kind == kObjectTextFrame && view->tool == kFirstTextTool) return nullptr;
    return ObjectContainsPoint(object, x, y) ? object : nullptr;
}

DocObject* FindObjectAtPoint(DocumentView* view, int32_t x, int32_t y, int page, uint32_t borderOnlyKinds) {
    return FindAtPoint(view, x, y, page, kEveryKind, borderOnlyKinds);
}

DocObject* FindTextFrameAtPoint(DocumentView* view, int32_t x, int32_t y, int page) {
    return FindAtPoint(view, x, y, page, 1u << kObjectTextFrame, 0);
}

int ObjectContainsPoint(const DocObject* object, int32_t x, int32_t y) {
    int32_t box[4];
    OrderedBox(object, box);
    // All four edges belong to the box, so a line of zero height can still be hit exactly on it.
    return box[0] <= x && x <= box[2] && box[1] <= y && y <= box[3] ? 1 : 0;
}

DocObject* FindNearestObject(DocumentView* view, int32_t x, int32_t y, int page, int32_t reach) {
    Document* document = view->document;
    if (!PageExists(document, page)) return nullptr;
    DocObject* nearest = nullptr;
    // Starting one above reach lets an object at exactly that distance count. Equal distances keep
    // the object met first in the chain.
    int32_t best = reach + 1;
    for (DocObject* o = document->pages[page].objects; o; o = o->next) {
        if (o->displayFlags & kObjectHidden) continue;
        int32_t box[4];
        OrderedBox(o, box);
        const int32_t dx = x < box[0] ? box[0] - x : (x > box[2] ? x - box[2] : 0);
        const int32_t dy = y < box[1] ? box[1] - y : (y > box[3] ? y - box[3] : 0);
        // The larger of the two gaps is the distance: 4 across and 6 down gives 6, which a reach
        // of 6 accepts. A point inside the box gives 0.
        const int32_t d = std::max(dx, dy);
        if (d < best) {
            best = d;
            nearest = o;
        }
    }
    return nearest;
}

int CursorAtPoint(DocumentView* view, int32_t x, int32_t y, int page) {
    // A point on another page leaves the drag page unchanged.
    if (page != view->currentPage) return kCursorObjectArrow;
    TheObjectDragState().page = page;
    Document* document = view->document;
    DocObject* current = view->currentObject;
    if (view->selectedObjectCount <= 1 && current) {
        // In form mode no part of the object is offered, so its handles do not change the cursor.
        const int part = (document->options & kDocFormMode) ? kHitNothing : HitTestObject(view, current, x, y);
        const int cursor = DragCursorForPart(view, current, part);
        return cursor != -1 ? cursor : kCursorObjectArrow;
    }
    if (view->selectedObjectCount > 1) {
        // The header view searches the section's page objects, other views the page's own chain;
        // an object hit but not selected gives the arrow.
        DocObject* object = HeaderView(document) ? FindSectionObjectAt(document, view, page, x, y, 0)
                                                 : FindPageObjectAt(document, view, page, x, y, 0);
        if (object && (object->selected & kObjectSelectedBit)) return kCursorMoveObject;
    }
    return kCursorObjectArrow;
}
