/*
 * Pulls a dragged or drawn position to the page's margins, to guides or to the grid, and holds a
 * drag inside its page. The SnapX and SnapY calls share one routine that tries the three in turn;
 * a margin or guide step answers kNotSnapped to pass the value on. Limits are kept in the one
 * shared drag state: its page and tracking rectangle have to be set before SetDragLimits, and the
 * limits before ClampDragOffset reads them.
 */
#include "objects/interface/object_snapping.h"

#include <algorithm>
#include <cstdlib>

#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/grid_snapping.h"
#include "document/objects/object_list.h"
#include "layout/painter/view_painter.h"
#include "objects/interface/object_drag_state.h"
#include "objects/interface/object_hits.h"
#include "views/rulers/guide_lists.h"

namespace {

// Null stands for a page that does not exist, so callers test the result before they index the
// document's pages.
const PageRecord* MainPage(Document* document, int page) {
    const TextFlow* main = document->mainFlow;
    if (!main || !main->pageRecords || page < 0 || page >= main->pageCount) return nullptr;
    return &main->pageRecords[page];
}

// The nearest guide of the page's list, then of its section's list.
int32_t SnapToGuides(DocumentView* view, int32_t value, Document* document, int page, bool vertical) {
    if (!MainPage(document, page) || !document->pages) return kNotSnapped;
    const int32_t pixels = document->fileSettings.snapDistance;
    const int32_t tolerance = vertical ? ViewPixelsX(view, pixels) : ViewPixelsY(view, pixels);
    const auto list = [vertical](const PageObjectList* l) {
        return vertical ? l->verticalGuides : l->horizontalGuides;
    };
    if (document->kind != kDocumentHeaderFooterView) {
        const int32_t snapped = SnapToGuide(value, list(&document->pages[page]), tolerance);
        // The first list that catches decides: a page guide wins even when a section guide lies
        // nearer.
        if (snapped != kNoGuide) return snapped;
    }
    const PageObjectList* section = GetSectionPageObjectList(document, page, 0);
    if (!section) return kNotSnapped;
    const int32_t snapped = SnapToGuide(value, list(section), tolerance);
    return snapped != kNoGuide ? snapped : kNotSnapped;
}

// Margins win over guides and guides over the grid; the grid catches what
// neither caught.
int32_t Snap(DocumentView* view, Document* document, int page, int32_t value, int32_t size, bool across) {
    const DocumentFileSettings& s = document->fileSettings;
    if (s.snapToMargins && MainPage(document, page)) {
        RECT text;
        PageRecordTextRect(document->mainFlow, page, &text);
        const int32_t rectangle[4] = {text.left, text.top, text.right, text.bottom};
        const int32_t tolerance = across ? ViewPixelsX(view, s.snapDistance) : ViewPixelsY(view, s.snapDistance);
        const int vertical = across ? 0 : 1;
        // The near side is tried before the far side, and a far catch is turned back into a
        // position. With a right margin at 9000, tolerance 20, value 6990 and size 2000, the far
        // side 8990 catches 9000 and the answer is 7000.
        int32_t snapped = SnapToRectEdges(value, tolerance, rectangle, vertical);
        if (snapped != kNotSnapped) return snapped;
        snapped = SnapToRectEdges(value + size, tolerance, rectangle, vertical);
        if (snapped != kNotSnapped) return snapped - size;
    }
    if (s.snapOptions & kSnapToGuides) {
        // Guides are tried with the left or top side only; the size plays no part.
        const int32_t snapped = SnapToGuides(view, value, document, page, across);
        if (snapped != kNotSnapped) return snapped;
    }
    return across ? SnapXToGrid(document, value) : SnapYToGrid(document, value);
}

}  // namespace

ObjectDragState& TheObjectDragState() {
    static ObjectDragState state = [] {
        ObjectDragState s{};
        s.minimumTravel = 4;
        return s;
    }();
    return state;
}

int32_t SnapToRectEdges(int32_t value, int32_t tolerance, const int32_t rectangle[4], int vertical) {
    const int32_t nearEdge = rectangle[vertical ? 1 : 0], farEdge = rectangle[vertical ? 3 : 2];
    // The far edge is tested first and wins when both are in reach: with edges 100 and 130 and
    // tolerance 20, the value 112 gives 130.
    if (std::abs(value - farEdge) <= tolerance) return farEdge;
    if (std::abs(value - nearEdge) <= tolerance) return nearEdge;
    return kNotSnapped;
}

int32_t SnapToGuidesX(DocumentView* view, int32_t x, Document* document, int page) {
    return SnapToGuides(view, x, document, page, true);
}

int32_t SnapToGuidesY(DocumentView* view, int32_t y, Document* document, int page) {
    return SnapToGuides(view, y, document, page, false);
}

int32_t SnapX(DocumentView* view, Document* document, int page, int32_t x, int32_t width) {
    return Snap(view, document, page, x, width, true);
}

int32_t SnapY(DocumentView* view, Document* document, int page, int32_t y, int32_t height) {
    return Snap(view, document, page, y, height, false);
}

int GetPageArea(DocumentView* view, int32_t rectangle[4], int page, int which) {
    // A negative page number counts as page 0.
    const PageRecord* record = MainPage(view->document, std::max(page, 0));
    if (!record) return 0;
    for (int i = 0; i < 4; ++i) rectangle[i] = record->rect[i];
    if (which == kPageTopArea) rectangle[3] = record->rect[1] + record->insets[1];
    if (which == kPageBottomArea) rectangle[1] = record->rect[3] - record->insets[3];
    return 1;
}

void SetDragLimits(DocumentView* view, int headerOrFooter) {
    ObjectDragState& drag = TheObjectDragState();
    int32_t area[4];
    // Without a page record the previous constraint and limits stay in force.
    if (!GetPageArea(view, area, drag.page, kWholePage)) return;
    // A header frame stays above the section's top margin, a footer frame below its bottom margin.
    if (const Section* section = headerOrFooter ? PageSection(view->document, drag.page) : nullptr) {
        if (headerOrFooter < 0) area[3] = area[1] + section->margins[1];
        if (headerOrFooter > 0) area[1] = area[3] - section->margins[3];
    }
    for (int i = 0; i < 4; ++i) drag.constraint[i] = static_cast<int16_t>(area[i]);
    const int16_t* t = drag.tracking;
    // The tracking corners may stand in either order, hence the max and min. On a page from 0 to
    // 10200, a rectangle from 1000 to 3000 may move by -1000 to 7200.
    drag.maxOffsetX = area[2] - std::max(t[0], t[2]);
    drag.minOffsetX = area[0] - std::min(t[0], t[2]);
    drag.maxOffsetY = area[3] - std::max(t[1], t[3]);
    drag.minOffsetY = area[1] - std::min(t[1], t[3]);
}

// The lower limit is applied last, so a rectangle too large for its area is held at the area's
// left or top edge.
void ClampDragOffset(int32_t* x, int32_t* y) {
    const ObjectDragState& drag = TheObjectDragState();
    *x = std::max(drag.minOffsetX, std::min(*x, drag.maxOffsetX));
    *y = std::max(drag.minOffsetY, std::min(*y, drag.maxOffsetY));
}
