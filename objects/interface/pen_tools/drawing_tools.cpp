/*
 * Turns one pull of the pen into a line, rectangle or ellipse on a page. StartInsertDrag puts both
 * corners of the shared band at the snapped press, TrackInsertDrag moves the second corner and
 * redraws the band, and CreateShapeByTool builds the object from it, links it, adds it to the
 * document and selects it. The calls have to come in this order, as each reads the band, drag
 * state or shown flag left by the one before. The band must be normalised, left and top first,
 * before the shape is made.
 */
#include "objects/interface/pen_tools/drawing_tools.h"

#include <algorithm>
#include <cstdlib>

#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "document/formats/borders.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/objects/frame_insertion.h"
#include "editing/objects/object_moves.h"
#include "editing/undo/object_snapshots.h"
#include "editing/undo/undo_objects.h"
#include "layout/painter/view_painter.h"
#include "objects/interface/object_drag_state.h"
#include "objects/interface/object_drags.h"
#include "objects/interface/object_snapping.h"
#include "objects/interface/selection/object_selection.h"
#include "objects/layout/object_kinds.h"
#include "objects/model/object_placement.h"
#include "objects/model/selectable_objects.h"
#include "objects/model/shape_objects.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "views/cursor/selection_visibility.h"
#include "views/input/pen_pointer.h"
#include "views/input/view_tools.h"
#include "views/window/view_context.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

constexpr int16_t kCornerSize = 300;  // a rounded rectangle's corners
// The text around a shape keeps this far off; the band also holds the
// handles of the outer box, apart from those of the shape itself.
constexpr int16_t kShapeMargin = 120;
constexpr int16_t kSmallestShape = 12;  // a band narrower and lower than this makes no shape

// The band of the drawing tools while it is shown.
bool outlinesShown = false;

void CountSelected(DocumentView* view) {
    int32_t limit = 0, count = 0;
    // The walk stops at the end of the chain or when the limit has counted down to zero, whichever
    // comes first.
    for (DocObject* o = GetSelectableObjects(view, &limit); o && limit != 0; o = o->next, --limit)
        if (o->selected & kObjectSelectedBit) ++count;
    view->selectedObjectCount = count;
}

bool PressInWindow(const DocumentView* view, int32_t x, int32_t y) {
    if (!view->window) return false;
    RECT client;
    if (!GetClientRect(view->window, &client)) return false;
    // PtInRect leaves out the right and bottom edges, so a press exactly on them is outside.
    return PtInRect(&client, POINT{x, y}) != 0;
}

bool ShapeKeepsProportions(int tool) {
    return tool == kToolRectangle || tool == kToolRoundedRectangle || tool == kToolEllipse;
}

// The new line is on no page and no list yet; until it is linked and added, the caller has to free
// it on failure.
LineObject* MakeLine(Document* document, const int16_t rect[4], int page, int mirrored, int flipped) {
    auto* line = static_cast<LineObject*>(DocumentAlloc(document, sizeof(LineObject)));
    if (!line) return nullptr;
    const Border* outline = DefaultObjectLine();
    InitObjectGeometry(kObjectLine, line, rect, page, 0, nullptr);
    line->lineWidth = outline->width;
    line->colour = 0;
    // The line runs from where the pen went down to where it came up.
    const int32_t points[4] = {mirrored ? rect[2] : rect[0], flipped ? rect[3] : rect[1], mirrored ? rect[0] : rect[2],
                               flipped ? rect[1] : rect[3]};
    // The points are start, then end. For the rectangle 100, 200, 500, 300 with only mirrored set,
    // the line runs from 500, 200 to 100, 300.
    NormaliseLineObject(line, points);
    return line;
}

ShapeObject* MakeShape(Document* document, const int16_t rect[4], int page, int tool) {
    auto* shape = static_cast<ShapeObject*>(DocumentAlloc(document, sizeof(ShapeObject)));
    if (!shape) return nullptr;
    InitObjectGeometry(tool == kToolEllipse ? kObjectEllipse : kObjectRectangle, shape, rect, page, kShapeMargin,
                       nullptr);
    // The defaults are copied, so a later change of them leaves existing shapes as they are.
    shape->fill = *DefaultObjectShading();
    shape->outline = *DefaultObjectLine();
    // A rounded rectangle has the same object kind as a plain one; the corner size set here is
    // what tells them apart.
    if (tool == kToolRoundedRectangle) shape->cornerWidth = shape->cornerHeight = kCornerSize;
    return shape;
}

}  // namespace

// One border for the whole run, set up at the first call. The pointer leads to the shared value
// itself, so a change through it applies to the shapes made afterwards.
Border* DefaultObjectLine() {
    static Border line = [] {
        Border b;
        InitBorders(&b, 1);
        b.kind = kBorderSingle;
        return b;
    }();
    return &line;
}

Shading* DefaultObjectShading() {
    static Shading shading = [] {
        Shading s;
        InitShading(&s);
        return s;
    }();
    return &shading;
}

int LinkOnTopOfPage(Document* document, DocObject* object, int page) {
    if (!document->pages || !document->mainFlow || page < 0 || page >= document->mainFlow->pageCount) return 0;
    // The painter draws a chain from its head: the last object lies on top.
    DocObject* last = document->pages[page].objects;
    while (last && last->next) last = last->next;
    // On a page without objects last is null, as there is nothing to link behind.
    return LinkObjectToPage(document, object, last, page, 0);
}

void SelectNewObject(Document* document, DocumentView* view, DocObject* object, int page) {
    MarkDocumentChanged(document);
    // The selection marks are hidden before the page and the selection change and shown again at
    // the end, so that they are not changed while on the screen.
    SetSelectionVisible(view, 0);
    view->currentPage = page;
    SelectViewObject(view, object, 0);
    // The count reads the selected bits, so it has to follow SelectViewObject.
    CountSelected(view);
    SyncObjectSelection(view);
    InvalidateObject(document, object);
    SetSelectionVisible(view, 1);
}

void StartInsertDrag(Document* document, DocumentView* view, int32_t windowX, int32_t windowY, int32_t pageX,
                     int32_t pageY, int page) {
    DraggedFrame* band = TheDraggedFrame();
    ObjectDragState& drag = TheObjectDragState();
    band->page = page;
    drag.page = page;
    outlinesShown = false;
    int32_t area[4];
    // The order of the tests matters: area is filled only when GetPageArea succeeds, and the
    // comparisons after it rely on that. The window test takes window coordinates, the others page
    // coordinates.
    const bool onPage = PressInWindow(view, windowX, windowY) && GetPageArea(view, area, page, kWholePage) &&
                        pageX >= area[0] && pageX < area[2] && pageY >= area[1] && pageY < area[3];
    if (!onPage) {
        // Beside the page nothing can be drawn: the tool goes back to the one it came from.
        drag.kind = kObjectDragNone;
        ThePointerState().dragState = kDragNone;
        SetViewTool(view, IsObjectSelectingTool(view->previousTool) ? kToolObjects : kFirstTextTool, 0);
        return;
    }
    // The size is 0 because the band is still a single point; both corners start there.
    band->rect[0] = band->rect[2] = static_cast<int16_t>(SnapX(view, document, page, pageX, 0));
    band->rect[1] = band->rect[3] = static_cast<int16_t>(SnapY(view, document, page, pageY, 0));
    // The moving corner never leaves the page.
    drag.minOffsetX = area[0];
    // The limits hold page positions here, not offsets as after SetDragLimits, because
    // TrackInsertDrag clamps the corner itself with them.
    drag.minOffsetY = area[1];
    drag.maxOffsetX = area[2];
    drag.maxOffsetY = area[3];
    const int32_t aspect = ShapeKeepsProportions(view->tool) ? 1 : 0;
    drag.aspectX = drag.aspectY = aspect;
}

void TrackInsertDrag(Document* document, DocumentView* view, int32_t x, int32_t y, int, uint32_t keyFlags, int tool) {
    DraggedFrame* band = TheDraggedFrame();
    const ObjectDragState& drag = TheObjectDragState();
    x = SnapX(view, document, band->page, x, 0);
    y = SnapY(view, document, band->page, y, 0);
    // The horizontal travel sets the side of the square and the vertical travel only its
    // direction. From a press at 1000, 1000 the corner 1600, 900 gives dx 600 and dy -100, which
    // becomes -600, so the corner moves to 1600, 400.
    if (keyFlags & kDragConstrainKey) {
        int32_t dx = x - band->rect[0], dy = y - band->rect[1];
        if (tool == kToolLine)
            ConstrainTo45Degrees(&dx, &dy);
        else
            dy = dy < 0 ? -std::abs(dx) : std::abs(dx);  // a square, toward the pen
        x = band->rect[0] + dx;
        y = band->rect[1] + dy;
    }
    // The clamp comes after the snap and the constraint, since both can put the corner beside the
    // page; at an edge it may leave the band no longer square.
    x = std::max(drag.minOffsetX, std::min(x, drag.maxOffsetX));
    y = std::max(drag.minOffsetY, std::min(y, drag.maxOffsetY));
    // The first move draws the band even when the corner has not left the press, since nothing is
    // shown yet.
    if (band->rect[2] == x && band->rect[3] == y && outlinesShown) return;
    DrawingContext* context = AcquireViewDC(view);
    if (!context) return;
    if (SetFrameTransform(document->mainFlow, view, band->page, context)) {
        // The old band is erased by drawing it again, which works only while the rectangle still
        // holds the corners it was drawn with; the new corner is therefore stored after this.
        if (outlinesShown) DrawTrackingShape(context, tool);
        band->rect[2] = static_cast<int16_t>(x);
        band->rect[3] = static_cast<int16_t>(y);
        DrawTrackingShape(context, tool);
        outlinesShown = true;
    }
    ReleaseViewDC(view);
}

int TrackingOutlineShown() { return outlinesShown || DragFeedbackShown() ? 1 : 0; }

void DrawTrackingShape(DrawingContext* context, int tool) {
    const DraggedFrame* band = TheDraggedFrame();
    if (tool == kToolLine) {
        DrawTrackingLine(context, band->rect[0], band->rect[1], band->rect[2], band->rect[3]);
        return;
    }
    // While the pen is down the second corner may lie left of or above the first, so the edges are
    // put in order for drawing.
    RECT r = {std::min(band->rect[0], band->rect[2]), std::min(band->rect[1], band->rect[3]),
              std::max(band->rect[0], band->rect[2]), std::max(band->rect[1], band->rect[3])};
    DrawFocusRectangle(context, &r);
}

void DrawTrackingLine(DrawingContext* context, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    // White under XOR inverts the pixels it crosses, so a second pass over the same points
    // restores them.
    PenRecord* pen = CreatePenRecord(PS_SOLID, 0, 0xFFFFFF);
    if (!pen) return;
    PenRecord* previousPen = SetContextPen(context, pen);
    const int32_t previousMode = SetContextDrawMode(context, kDrawXor);
    MovePenTo(context, x0, y0);
    DrawLineTo(context, x1, y1);
    SetContextDrawMode(context, previousMode);
    // The former pen goes back into the context before the new one is freed, or the context would
    // keep a freed pen.
    SetContextPen(context, previousPen);
    FreePenRecord(pen);
}

int CreateShapeByTool(Document* document, DocumentView* view, int tool, int mirrored, int flipped) {
    outlinesShown = false;
    const DraggedFrame* band = TheDraggedFrame();
    const int16_t rect[4] = {band->rect[0], band->rect[1], band->rect[2], band->rect[3]};
    // Both sides must be small to refuse the band: 11 by 11 makes nothing, 600 by 5 makes a shape.
    if (rect[2] - rect[0] < kSmallestShape && rect[3] - rect[1] < kSmallestShape) return 0;
    const int page = band->page;
    DocObject* object = tool == kToolLine ? static_cast<DocObject*>(MakeLine(document, rect, page, mirrored, flipped))
                                          : MakeShape(document, rect, page, tool);
    if (!object) return 0;
    if (!LinkOnTopOfPage(document, object, page)) {
        PoolFree(object);
        return 0;
    }
    if (!AddObject(document, object, kAddObjectRenumber)) {
        // The object is already in the page's chain here; freeing it without unlinking would leave
        // the chain pointing at freed memory.
        UnlinkObjectFromPage(document, object);
        PoolFree(object);
        return 0;
    }
    SelectNewObject(document, view, object, page);
    // The undo step is taken from the selected objects, so it is saved once the new object is the
    // only one selected.
    SaveSelectedObjectListUndo(view, kUndoTypeInsertObjects);
    return 1;
}
