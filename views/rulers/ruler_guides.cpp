/*
 * Runs the drag of a guide from a ruler onto a page. BeginGuideDrag clears the shared drag state,
 * TrackGuideDrag turns the pointer into a snapped page position and moves a zero-thickness
 * rectangle there, and EndGuideDrag adds the guide at the last tracked position. The three hand
 * over through TheRulerDrag(), where a page of -1 means that no position has been tracked yet.
 */
#include "views/rulers/ruler_guides.h"

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/grid_snapping.h"
#include "layout/painter/view_painter.h"
#include "platform/drawing/drawing_context.h"
#include "views/cursor/cursor_state.h"
#include "views/rulers/guide_lists.h"
#include "views/rulers/ruler_drag.h"
#include "views/window/view_context.h"
#include "wince/api/user.h"

namespace {

void ShowDragRectangle(DocumentView* view, bool shown) {
    // Showing and hiding make the same drawing call, so rectShown must match the screen; a
    // repeated request draws nothing.
    if (TheRulerDrag().rectShown == (shown ? 1 : 0) || TheRulerDrag().page < 0) return;
    DrawingContext* context = AcquireViewDC(view);
    if (!context) return;
    SetFrameTransform(view->document->mainFlow, view, TheRulerDrag().page, context);
    DrawDragRectangle(context);
    ReleaseViewDC(view);
    TheRulerDrag().rectShown = shown ? 1 : 0;
}

}  // namespace

void BeginGuideDrag(DocumentView* view) {
    if (!view) return;
    TheRulerDrag().kind = kRulerDragGuide;
    TheRulerDrag().page = -1;
    TheRulerDrag().rectShown = 0;
    TheRulerDrag().rect[0] = TheRulerDrag().rect[1] = TheRulerDrag().rect[2] = TheRulerDrag().rect[3] = 0;
}

void TrackGuideDrag(DocumentView* view, HWND ruler, int orientation, int32_t x, int32_t y) {
    if (!view || !view->window || !view->document) return;
    Document* document = view->document;
    const TextFlow* main = document->mainFlow;
    POINT at = {x, y};
    MapWindowPoints(ruler, view->window, &at, 1);
    const int page = PageAtWindowY(view, at.y);
    // Off the pages the last rectangle and value stay, and a release then uses them.
    if (page < 0 || page >= main->pageCount) return;
    // The old rectangle must go before the page changes, because hiding it sets the transform from
    // the old page.
    ShowDragRectangle(view, false);
    DrawingContext* context = AcquireViewDC(view);
    if (!context) return;
    SetFrameTransform(document->mainFlow, view, page, context);
    DeviceToLogicalPoints(context, &at, 1);
    ReleaseViewDC(view);
    const PageRecord& record = main->pageRecords[page];
    const bool horizontal = orientation == kGuideHorizontal;
    const int32_t position = horizontal ? SnapYToGrid(document, at.y) : SnapXToGrid(document, at.x);
    TheRulerDrag().page = page;
    TheRulerDrag().value = position;
    const auto p = static_cast<int16_t>(position);
    if (horizontal) {
        TheRulerDrag().rect[0] = 0, TheRulerDrag().rect[1] = p;
        // The rectangle is relative to the page corner: a page from 300 to 12300 gives a right end
        // of 12000.
        TheRulerDrag().rect[2] = static_cast<int16_t>(record.rect[2] - record.rect[0]), TheRulerDrag().rect[3] = p;
    } else {
        TheRulerDrag().rect[0] = p, TheRulerDrag().rect[1] = 0;
        TheRulerDrag().rect[2] = p, TheRulerDrag().rect[3] = static_cast<int16_t>(record.rect[3] - record.rect[1]);
    }
    ShowDragRectangle(view, true);
}

void EndGuideDrag(DocumentView* view, HWND ruler, int orientation, int32_t x, int32_t y) {
    // This must precede the reset of page to -1, which would make the hiding return early.
    if (view) ShowDragRectangle(view, false);
    TheRulerDrag().kind = kRulerDragNone;
    const int page = TheRulerDrag().page;
    TheRulerDrag().page = -1;
    if (!view || page < 0) return;
    RECT client;
    GetClientRect(ruler, &client);
    // Released over the ruler itself: nothing is added.
    const bool horizontal = orientation == kGuideHorizontal;
    // Coordinates are ruler pixels: with a client height of 25, y 24 adds nothing and y 25 adds a
    // guide.
    if (horizontal ? y < client.bottom : x < client.right) return;
    const int added = horizontal ? AddHorizontalGuide(view->document, page, TheRulerDrag().value)
                                 : AddVerticalGuide(view->document, page, TheRulerDrag().value);
    if (added) InvalidateGuideLine(view, page, TheRulerDrag().value, horizontal);
}
