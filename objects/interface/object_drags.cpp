/*
 * Turns the press, moves and release of the pen into one change to the view's objects.
 * HandleObjectMouseDown or PressObject fills the shared ObjectDragState, DragObjectMove settles
 * the drag kind and redraws the outline, and FinishObjectDrag works out the rectangle once more
 * before it moves, resizes, selects or shifts a guide. ComputeDragRectangle serves both the
 * outline and the release, so the same input gives the same rectangle in both. The outline is
 * drawn by inversion: it has to be erased with exactly the values it was drawn with, which are
 * therefore kept apart from the drag state.
 */
#include "objects/interface/object_drags.h"

#include <algorithm>
#include <cstdlib>

#include "base/memory/allocator.h"
#include "base/numbers/muldiv.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/grid_snapping.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/objects/object_moves.h"
#include "editing/undo/object_snapshots.h"
#include "editing/undo/undo_objects.h"
#include "layout/formatter/object_layout.h"
#include "layout/painter/object_drawing.h"
#include "layout/painter/view_painter.h"
#include "objects/interface/form_field_clicks.h"
#include "objects/interface/object_command_states.h"
#include "objects/interface/object_drag_state.h"
#include "objects/interface/object_hits.h"
#include "objects/interface/object_relayout.h"
#include "objects/interface/object_snapping.h"
#include "objects/interface/pen_tools/drawing_tools.h"
#include "objects/interface/pen_tools/picture_tool.h"
#include "objects/interface/selection/object_finding.h"
#include "objects/interface/selection/object_selection.h"
#include "objects/layout/object_kinds.h"
#include "objects/model/object_placement.h"
#include "objects/model/ole_object.h"
#include "objects/model/selectable_objects.h"
#include "objects/model/shape_objects.h"
#include "pictures/pictures.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/shapes.h"
#include "platform/windows/window_utils.h"
#include "views/commands/toolbar_state.h"
#include "views/cursor/selection_visibility.h"
#include "views/input/pen_pointer.h"
#include "views/input/view_tools.h"
#include "views/rulers/guide_lists.h"
#include "views/window/view_context.h"

namespace {

// The largest 16-bit value, standing for "no limit" on a drag offset.
constexpr int32_t kNoBound = 0x7FFF;
constexpr int kHitHorizontalGuidePart = kHitHorizontalGuide;
constexpr int kHitVerticalGuidePart = kHitVerticalGuide;
// Hit parts from this one on are the handles of the outer box.
constexpr int kFirstOuterHandle = kHitTopLeft + kHitOuterHandles;
// The edges a handle drag moves, by drag kind 4-11 (top-left to left).
constexpr uint8_t kMovesLeft = 1, kMovesTop = 2, kMovesRight = 4, kMovesBottom = 8;
// Indexed by drag kind minus kObjectDragFirstHandle, so the order must follow the handle kinds
// clockwise from the top-left. Kind 6, for example, is entry 2 and moves the right and top edges.
constexpr uint8_t kHandleEdges[8] = {kMovesLeft | kMovesTop,     kMovesTop,    kMovesRight | kMovesTop,   kMovesRight,
                                     kMovesRight | kMovesBottom, kMovesBottom, kMovesLeft | kMovesBottom, kMovesLeft};

// Outlives the drag: FinishObjectDrag and CancelObjectDrag copy the kind here before they clear
// it. The copy is made before a press on empty space becomes a rubber band, so a plain click there
// is reported as a press.
int32_t lastDragKind = 0;
// The feedback on the screen: the rectangle drawn and whether it was a line.
bool feedbackShown = false;
// The values last drawn, not the current ones; erasing with anything else would leave marks of the
// old outline behind.
int32_t shownRectangle[4];
bool shownAsLine = false;

bool IsHandleKind(int32_t kind) { return kind >= kObjectDragFirstHandle && kind <= kObjectDragLastHandle; }

bool Constrained(uint32_t keys) { return (keys & kDragConstrainKey) != 0; }

// A rubber band behaves like a bottom-right handle: the press point stays and the opposite corner
// follows the pen. Moves and guides have no edges and give 0.
uint8_t EdgesOfKind(int32_t kind) {
    if (kind == kObjectDragRubberBand) return kMovesRight | kMovesBottom;
    return IsHandleKind(kind) ? kHandleEdges[kind - kObjectDragFirstHandle] : 0;
}

// The drag kind a hit part starts once the pen moves.
int32_t KindOfPart(int part) {
    if (part == kHitHorizontalGuidePart) return kObjectDragHorizontalGuide;
    if (part == kHitVerticalGuidePart) return kObjectDragVerticalGuide;
    if (part >= kFirstOuterHandle) return part - kHitOuterHandles + 2;
    return part + 2;
}

// The travel is converted from pixels for each axis, so the pen needs the same distance on the
// screen at any zoom. Both axes must be short: a long move along one of them is enough to start
// the drag.
bool BelowTravel(DocumentView* view, int32_t dx, int32_t dy) {
    const int32_t travel = TheObjectDragState().minimumTravel;
    return std::abs(dx) < ViewPixelsX(view, travel) && std::abs(dy) < ViewPixelsY(view, travel);
}

// The corners are sorted first, since a rubber band pulled up or to the left arrives with right
// below left or bottom below top. Guide lines come through here too, as rectangles without height
// or width.
void DrawTrackingRectangle(DrawingContext* context, const int32_t r[4]) {
    RECT box = {std::min(r[0], r[2]), std::min(r[1], r[3]), std::max(r[0], r[2]), std::max(r[1], r[3])};
    if (box.left == box.right || box.top == box.bottom) {
        // A bar one device pixel thick: a frame of no width would draw nothing.
        if (box.left == box.right) box.right += DeviceLengthToLogicalX(context, 1);
        if (box.top == box.bottom) box.bottom += DeviceLengthToLogicalY(context, 1);
        InvertRectangle(context, &box);
        return;
    }
    DrawFocusRectangle(context, &box);
}

// Draws (or, drawn again, erases) the shown feedback on the drag page.
void DrawShownFeedback(DocumentView* view) {
    // Without a context nothing is drawn, and if the page has no transform only the context is
    // given back. The page comes from the drag state, so it must not change while feedback is on
    // the screen.
    DrawingContext* context = AcquireViewDC(view);
    if (!context) return;
    if (SetFrameTransform(view->document->mainFlow, view, TheObjectDragState().page, context)) {
        if (shownAsLine)
            DrawTrackingLine(context, shownRectangle[0], shownRectangle[1], shownRectangle[2], shownRectangle[3]);
        else
            DrawTrackingRectangle(context, shownRectangle);
    }
    ReleaseViewDC(view);
}

// The flag makes a second call harmless; inverting once more with nothing shown would draw the
// outline instead of removing it.
void EraseFeedback(DocumentView* view) {
    if (!feedbackShown) return;
    DrawShownFeedback(view);
    feedbackShown = false;
}

// Draws the drag's result; nothing for a locked object.
void DrawDragFeedback(DocumentView* view, const DocObject* object) {
    // The old feedback must be erased before this runs, because shownRectangle is overwritten here
    // and the erase depends on it. `object` is null for guides and for several selected objects,
    // which are shown as one plain rectangle.
    const ObjectDragState& drag = TheObjectDragState();
    int32_t r[4];
    if (drag.kind == kObjectDragHorizontalGuide || drag.kind == kObjectDragVerticalGuide) {
        for (int i = 0; i < 4; ++i) r[i] = drag.tracking[i];
    } else if (!ComputeDragRectangle(view, r, object)) {
        return;
    }
    for (int i = 0; i < 4; ++i) shownRectangle[i] = r[i];
    shownAsLine =
        object && object->kind == kObjectLine && view->selectedObjectCount <= 1 && drag.kind != kObjectDragRubberBand;
    DrawShownFeedback(view);
    TheObjectDragState().feedbackKeys = drag.lastKeys & kDragConstrainKey;
    feedbackShown = true;
}

// The guide line being dragged, across the drag page at the snapped position.
void PlaceGuideTracking(DocumentView* view, int32_t x, int32_t y) {
    // The line goes into `tracking` as a rectangle without thickness. A horizontal guide at y 300
    // on a page from 0 to 600 becomes 0, 300, 600, 300. `kind` must already name one of the two
    // guide kinds, as it picks the axis; without a page area the tracking stays as it was.
    ObjectDragState& drag = TheObjectDragState();
    int32_t area[4];
    if (!GetPageArea(view, area, drag.page, kWholePage)) return;
    if (drag.kind == kObjectDragHorizontalGuide) {
        const int32_t at = SnapYToGrid(view->document, y);
        drag.tracking[0] = static_cast<int16_t>(area[0]);
        drag.tracking[2] = static_cast<int16_t>(area[2]);
        drag.tracking[1] = drag.tracking[3] = static_cast<int16_t>(at);
    } else {
        const int32_t at = SnapXToGrid(view->document, x);
        drag.tracking[1] = static_cast<int16_t>(area[1]);
        drag.tracking[3] = static_cast<int16_t>(area[3]);
        drag.tracking[0] = drag.tracking[2] = static_cast<int16_t>(at);
    }
}

// Tracking is the rectangle at the time of the press, or a line's two ends, and stays fixed during
// an object drag while only the offset changes. Each value is cut to 16 bits, so page coordinates
// have to fit that range.
void SetTracking(const int32_t r[4]) {
    for (int i = 0; i < 4; ++i) TheObjectDragState().tracking[i] = static_cast<int16_t>(r[i]);
}

// Sets the start rectangle, the offset limits and the proportions for a single object other than a
// line. It relies on StartDrag having reset the state and on hitPart being set already.
void PrepareObjectDrag(DocumentView* view, DocObject* object, int32_t offsetX, int32_t offsetY) {
    ObjectDragState& drag = TheObjectDragState();
    int headerOrFooter = 0;
    if (object->kind == kObjectTextFrame && (object->flags & kObjectPageObject)) {
        if (object->flags & kObjectHeaderFrame) headerOrFooter = -1;
        if (object->flags & kObjectFooterFrame) headerOrFooter = 1;
    }
    const int part = drag.hitPart;
    RECT box;
    // The margin handles work on the outer box, the body and the other handles on the content, so
    // the tracking starts from whichever rectangle the drag changes.
    ObjectRectangle(object, &box, part >= kFirstOuterHandle ? 1 : 0);
    const int32_t r[4] = {box.left + offsetX, box.top + offsetY, box.right + offsetX, box.bottom + offsetY};
    SetTracking(r);
    // Comes before the limits of the single edges, which replace some of these bounds further
    // down.
    SetDragLimits(view, headerOrFooter);
    // The farthest an edge may travel towards the opposite one. A text frame 200 wide gives 200 -
    // 24 = 176, so its left handle may go at most 176 to the right and its right handle 176 to the
    // left.
    int32_t w = r[2] - r[0], h = r[3] - r[1];
    if (object->kind == kObjectTextFrame) w -= kFrameMinimumRoom, h -= kFrameMinimumRoom;
    if (object->kind == kObjectLine) w = h = kNoBound;
    // The dragged edges cannot pass the opposite ones; margin handles stop where the margin is 0.
    const int16_t* margins = ObjectMargins(object);
    const int32_t left = margins ? margins[0] : 0, top = margins ? margins[1] : 0;
    const int32_t right = margins ? margins[2] : 0, bottom = margins ? margins[3] : 0;
    const bool outer = part >= kFirstOuterHandle;
    const uint8_t edges = EdgesOfKind(KindOfPart(part));
    // Only the inward direction is replaced; outwards the limits from SetDragLimits remain. With a
    // left margin of 120, the outer left handle can go 120 to the right, where the margin has
    // become 0.
    if (edges & kMovesLeft) drag.maxOffsetX = outer ? left : w;
    if (edges & kMovesTop) drag.maxOffsetY = outer ? top : h;
    if (edges & kMovesRight) drag.minOffsetX = outer ? -right : -w;
    if (edges & kMovesBottom) drag.minOffsetY = outer ? -bottom : -h;
    // Proportions.
    drag.aspectX = drag.aspectY = 0;
    const bool corner =
        part == kHitTopLeft || part == kHitTopRight || part == kHitBottomRight || part == kHitBottomLeft;
    // The sign of the aspect values carries the rule ComputeDragRectangle applies: negative keeps
    // the proportions on each handle drag, positive only while the constrain key is down, and 0
    // leaves width and height independent.
    if (object->kind == kObjectPicture && !outer) {
        const auto* picture = static_cast<const PictureObject*>(object);
        if (object->flags & kPictureKeepProportions) {
            // A picture turned by a quarter swaps its sides: 400 by 300 pixels gives aspects of
            // -300 and -400, so the outline follows the picture as it stands on the page.
            const bool turned = picture->rotation == 9000 || picture->rotation == 27000;
            drag.aspectX = -(turned ? picture->picture.pixelHeight : picture->picture.pixelWidth);
            drag.aspectY = -(turned ? picture->picture.pixelWidth : picture->picture.pixelHeight);
        } else if (corner) {
            // Without the picture's own flag, a corner keeps the proportions the object has now,
            // stretched or not, while a side handle stretches freely.
            drag.aspectX = -(r[2] - r[0]);
            drag.aspectY = -(r[3] - r[1]);
        }
    } else if (object->kind == kObjectOle && corner) {
        drag.aspectX = -(r[2] - r[0]);
        drag.aspectY = -(r[3] - r[1]);
    } else if (object->kind == kObjectRectangle || object->kind == kObjectEllipse) {
        // One to one, so the constrain key makes a square or a circle.
        drag.aspectX = drag.aspectY = 1;
    }
}

// Here the tracking holds the two ends as x, y, x, y and not a sorted rectangle, so the first end
// may lie right of or below the second.
void PrepareLineDrag(DocumentView* view, const LineObject* line) {
    ObjectDragState& drag = TheObjectDragState();
    int32_t p[4];
    LineObjectEndpoints(line, p);
    SetTracking(p);
    if (drag.hitPart == kHitBody) {
        SetDragLimits(view, 0);
        return;
    }
    int32_t area[4];
    // If the page area cannot be had, the wide limits from StartDrag stay in force.
    if (!GetPageArea(view, area, drag.page, kWholePage)) return;
    // The dragged end stays on the page.
    const int32_t x = drag.hitPart == kHitLineStart ? p[0] : p[2], y = drag.hitPart == kHitLineStart ? p[1] : p[3];
    // Limits are offsets from the dragged end, not positions. With a page from 0 to 600 and the
    // end at 100, the offset may run from -100 to 500.
    drag.minOffsetX = area[0] - x;
    drag.maxOffsetX = area[2] - x;
    drag.minOffsetY = area[1] - y;
    drag.maxOffsetY = area[3] - y;
}

// 1 when the drag is prepared, 0 when the object is not dragged.
int PrepareDrag(DocumentView* view, DocObject* object) {
    // Several objects drag as one box around them all. PressObject gives such a selection only the
    // body as hit part, so no handle limits are needed.
    if (view->selectedObjectCount >= 2) {
        int32_t bounds[4];
        if (!SelectedObjectsBounds(view, bounds)) return 0;
        SetTracking(bounds);
        SetDragLimits(view, 0);
        return 1;
    }
    if (object->kind == kObjectRule) return 0;
    if (object->kind == kObjectLine)
        PrepareLineDrag(view, static_cast<const LineObject*>(object));
    else
        PrepareObjectDrag(view, object, 0, 0);
    return 1;
}

// Puts the whole state back to a fresh press with open limits. It must run before hitPart,
// tracking or limits are set, since it overwrites hitPart and the limits. The feedback flag is
// cleared without erasing, so no outline may be on the screen at this point.
void StartDrag(int32_t x, int32_t y, int page, uint32_t keyFlags) {
    ObjectDragState& drag = TheObjectDragState();
    drag.kind = kObjectDragPressed;
    drag.pressWindowX = ThePointerState().lastX;
    drag.pressWindowY = ThePointerState().lastY;
    drag.pressKeys = drag.lastKeys = keyFlags;
    drag.aspectX = drag.aspectY = 0;
    drag.page = page;
    drag.pressX = x;
    drag.pressY = y;
    drag.offsetX = drag.offsetY = 0;
    drag.hitPart = kHitNothing;
    drag.moved = 0;
    drag.minOffsetX = drag.minOffsetY = -kNoBound;
    drag.maxOffsetX = drag.maxOffsetY = kNoBound;
    feedbackShown = false;
}

// Adjusts the side that does not lead the drag so that width to height is `aw` to `ah`, and gives
// way when the rectangle would leave the bounds `c`. Sizes of 0 or less leave `r` unchanged, which
// also rules out a division by zero.
void FollowProportions(int32_t kind, int32_t aw, int32_t ah, const int16_t* c, int32_t r[4]) {
    if (aw <= 0 || ah <= 0) return;
    int32_t width = r[2] - r[0], height = r[3] - r[1];
    // The top and bottom handles lead with the height, and the width grows to the right. With 200
    // to 100, a height of 150 gives a width of 300; if only 240 fit, the height falls back to 120
    // and the dragged edge moves to suit.
    if (kind == 5 || kind == 9) {
        r[2] = r[0] + MulDivRound(height, aw, ah);
        if (r[2] <= c[2]) return;
        r[2] = c[2];
        height = MulDivRound(r[2] - r[0], ah, aw);
        if (kind == 5)
            r[1] = r[3] - height;
        else
            r[3] = r[1] + height;
        return;
    }
    const bool leftSide = kind == 4 || kind == 10 || kind == 11;
    // For the other handles the width leads. The two top corners move the top edge and keep the
    // bottom; the right and left handles and the bottom corners move the bottom edge and keep the
    // top.
    if (kind == 4 || kind == 6) {
        r[1] = r[3] - MulDivRound(width, ah, aw);
        if (r[1] >= c[1]) return;
        r[1] = c[1];
    } else {
        r[3] = r[1] + MulDivRound(width, ah, aw);
        if (r[3] <= c[3]) return;
        r[3] = c[3];
    }
    // Stopped by the page: the width follows the height, the dragged side moving.
    width = MulDivRound(r[3] - r[1], aw, ah);
    if (leftSide)
        r[0] = r[2] - width;
    else
        r[2] = r[0] + width;
}

// A header and footer view keeps its objects in a chain of its own. A page outside the document
// gives null, which callers take as an empty chain.
DocObject* DragChainHead(DocumentView* view, int page) {
    Document* document = view->document;
    if (document->kind == kDocumentHeaderFooterView) return GetSectionPageObjects(document, page);
    if (!document->pages || page < 0 || page >= document->mainFlow->pageCount) return nullptr;
    return document->pages[page].objects;
}

// Moves the outer box while the content stays where it is: each margin takes up exactly what its
// outer edge moved. The drag limits keep the margins from going below 0.
int ResizeMargins(DocumentView* view, DocObject* object, const int32_t r[4]) {
    int16_t* margins = ObjectMargins(object);
    if (margins && object->kind != kObjectLine) {
        // The margins must be worked out before x, y, width and height are replaced. With x at 100
        // and a left margin of 120, an outer edge dragged to 70 gives a margin of 150, and the
        // content still begins at 220.
        margins[0] = static_cast<int16_t>(margins[0] + object->x - r[0]);
        margins[1] = static_cast<int16_t>(margins[1] + object->y - r[1]);
        margins[2] = static_cast<int16_t>(margins[2] + r[2] - (object->x + object->width));
        margins[3] = static_cast<int16_t>(margins[3] + r[3] - (object->y + object->height));
        object->x = r[0];
        object->y = r[1];
        object->width = r[2] - r[0];
        object->height = r[3] - r[1];
    }
    ReformatObject(view->document, object, -1, true, true, false);
    return 1;
}

int ResizeContent(DocumentView* view, DocObject* object, const int32_t given[4], int part) {
    Document* document = view->document;
    // A size set by hand would be undone by a frame that fits itself to its text, so the dragged
    // directions become fixed. A side handle fixes only the width, the top or bottom one only the
    // height, a corner both. Header and footer frames keep their modes.
    if (object->kind == kObjectTextFrame && !(object->flags & (kObjectHeaderFrame | kObjectFooterFrame))) {
        auto* frame = static_cast<TextFrameObject*>(object);
        const bool height = part != kHitLeft && part != kHitRight;
        const bool width = part != kHitTop && part != kHitBottom;
        SetFitModes(frame, width ? kFitFixed : WidthFitMode(frame), height ? kFitFixed : HeightFitMode(frame));
    }
    // A line is given by its ends, not by a content box, so the smallest size and the margins
    // below do not apply to it.
    if (object->kind == kObjectLine) {
        NormaliseLineObject(static_cast<LineObject*>(object), given);
        ReformatObject(document, object, -1, false, true, false);
        FormatObject(view, object, true);
        return 1;
    }
    // The right and bottom edges give way when the content would be too small: 100 to 105 becomes
    // 100 to 112.
    int32_t r[4] = {given[0], given[1], std::max(given[2], given[0] + kSmallestObject),
                    std::max(given[3], given[1] + kSmallestObject)};
    // Measured before the fields change, because `sized` below compares the new content with the
    // old one.
    RECT before;
    ObjectRectangle(object, &before, 0);
    const int16_t* m = ObjectMargins(object);
    const int16_t none[4] = {0, 0, 0, 0};
    if (!m) m = none;
    // The fields hold the outer box, so the margins are added around the content. Content from 100
    // to 112 with margins of 10 on both sides gives x 90 and width 32.
    object->x = r[0] - m[0];
    object->y = r[1] - m[1];
    object->width = r[2] - r[0] + m[0] + m[2];
    object->height = r[3] - r[1] + m[1] + m[3];
    const bool sized = r[2] - r[0] != before.right - before.left || r[3] - r[1] != before.bottom - before.top;
    ReformatObject(document, object, -1, sized, true, false);
    FormatObject(view, object, true);
    return 1;
}

}  // namespace

// The shorter side is taken as a rounded percentage of the longer one: up to 60 it becomes 0, from
// 61 on it equals the longer side, and the signs stay. So 100, -60 becomes 100, 0, while 100, -61
// becomes 100, -100. The test for 0 keeps a drag without any length from dividing by zero.
void ConstrainTo45Degrees(int32_t* x, int32_t* y) {
    int32_t a = std::abs(*x), b = std::abs(*y);
    if (a < b) {
        a = MulDivRound(a, 100, b) < 61 ? 0 : b;
    } else {
        b = (a != 0 && MulDivRound(b, 100, a) > 60) ? a : 0;
    }
    *x = *x < 0 ? -a : a;
    *y = *y < 0 ? -b : b;
}

int ComputeDragRectangle(DocumentView* view, int32_t r[4], const DocObject* object) {
    if (object && (object->displayFlags & kObjectLocked)) return 0;
    const ObjectDragState& drag = TheObjectDragState();
    Document* document = view->document;
    // Each call starts from the rectangle at the press and the total offset, so the rounding of
    // snaps cannot add up over many moves.
    for (int i = 0; i < 4; ++i) r[i] = drag.tracking[i];
    if (drag.kind == kObjectDragMove) {
        // A move snaps the box with its full width and height, while a resize below passes 0
        // because just one edge is placed.
        const int32_t left = SnapX(view, document, drag.page, r[0] + drag.offsetX, r[2] - r[0]);
        const int32_t top = SnapY(view, document, drag.page, r[1] + drag.offsetY, r[3] - r[1]);
        int32_t dx = left - r[0], dy = top - r[1];
        // Clamping follows snapping, as a snap could otherwise carry the box past its limits.
        ClampDragOffset(&dx, &dy);
        r[0] += dx, r[2] += dx, r[1] += dy, r[3] += dy;
        return 1;
    }
    const uint8_t edges = EdgesOfKind(drag.kind);
    // Without a moving edge on an axis these still name the right or bottom one, so the tests on
    // `edges` before each use are needed to leave that edge alone.
    const int xEdge = (edges & kMovesLeft) ? 0 : 2, yEdge = (edges & kMovesTop) ? 1 : 3;
    int32_t dx = 0, dy = 0;
    if (edges & (kMovesLeft | kMovesRight))
        dx = SnapX(view, document, drag.page, r[xEdge] + drag.offsetX, 0) - r[xEdge];
    if (edges & (kMovesTop | kMovesBottom))
        dy = SnapY(view, document, drag.page, r[yEdge] + drag.offsetY, 0) - r[yEdge];
    ClampDragOffset(&dx, &dy);
    if (edges & (kMovesLeft | kMovesRight)) r[xEdge] += dx;
    if (edges & (kMovesTop | kMovesBottom)) r[yEdge] += dy;
    const bool constrained = Constrained(drag.lastKeys);
    if (object && object->kind == kObjectLine && constrained && view->selectedObjectCount <= 1) {
        int32_t cx = r[2] - r[0], cy = r[3] - r[1];
        ConstrainTo45Degrees(&cx, &cy);
        r[2] = r[0] + cx;
        r[3] = r[1] + cy;
        return 1;
    }
    // For a rectangle or ellipse the aspect is 1, so it counts only with the constrain key; a
    // picture that keeps its proportions has a negative aspect and needs no key.
    const bool keep = drag.aspectX < 0 || (drag.aspectX > 0 && constrained);
    if (keep && IsHandleKind(drag.kind))
        FollowProportions(drag.kind, std::abs(drag.aspectX), std::abs(drag.aspectY), drag.constraint, r);
    return 1;
}

void HandleObjectMouseDown(DocumentView* view, int32_t x, int32_t y, int page, uint32_t keyFlags) {
    // Objects go before guides: a guide lying under an object cannot be taken at that spot.
    if (DocObject* object = FindObjectAtPoint(view, x, y, page, 0)) {
        PressObject(view, object, x, y, page, keyFlags);
        return;
    }
    StartDrag(x, y, page, keyFlags);
    ObjectDragState& drag = TheObjectDragState();
    Document* document = view->document;
    if (!(keyFlags & kDragConstrainKey)) {
        // The selection marks are hidden before the selection changes and shown again afterwards,
        // so those of the old selection go away. The two calls belong together.
        SetSelectionVisible(view, 0);
        SelectViewObject(view, nullptr, 0);
        view->currentPage = page;
        SetSelectionVisible(view, 1);
        if (const int guide = HitTestGuides(document, view, page, x, y)) {
            drag.hitPart = guide;
            drag.guideIndex = GuideHitReference();
            // The kind is set only for PlaceGuideTracking, which picks its axis by it. It goes
            // back to a plain press so that a click without a move leaves the guide where it is.
            drag.kind = KindOfPart(guide);
            PlaceGuideTracking(view, x, y);
            drag.kind = kObjectDragPressed;
            ThePointerState().dragState = kDragObjectMove;
            return;
        }
    }
    // A rubber band needs no minimum travel.
    const int32_t point[4] = {x, y, x, y};
    SetTracking(point);
    // With `moved` set, even a click without any travel runs RubberBandSelect on release, with a
    // rectangle of no size.
    drag.moved = 1;
    ThePointerState().dragState = kDragObjectMove;
}

void PressObject(DocumentView* view, DocObject* object, int32_t x, int32_t y, int page, uint32_t keyFlags) {
    StartDrag(x, y, page, keyFlags);
    ObjectDragState& drag = TheObjectDragState();
    // A page object shown on many pages works on the page where it was pressed.
    if ((object->flags & kObjectPageObject) && object->page != page) {
        // The selection goes first, while the object still carries its old page.
        SetSelectionVisible(view, 0);
        SelectViewObject(view, nullptr, 0);
        object->page = page;
    }
    const bool selected = (object->selected & kObjectSelectedBit) != 0;
    const bool textTool = IsTextTool(view) && view->selectionKind != kSelectionObjects;
    // Handles count only on an object that is already the sole selection. A first press on an
    // object, one of several selected or a press with the text tool takes the body, wherever the
    // pen is.
    drag.hitPart =
        !selected || view->selectedObjectCount > 1 || textTool ? kHitBody : HitTestObject(view, object, x, y);
    if (FormFieldClick(view, object)) {
        drag.kind = kObjectDragNone;
        return;
    }
    Document* document = view->document;
    if (document->options & kDocFormMode) {
        drag.kind = kObjectDragNone;
        return;
    }
    const int cursor = DragCursorForPart(view, object, drag.hitPart);
    if (cursor >= 0) SetAppCursor(PenCursorId(cursor));
    SetSelectionVisible(view, 0);
    if ((keyFlags & kDragConstrainKey) && drag.hitPart == kHitBody)
        SelectViewObject(view, object, 1);
    else
        SelectViewObject(view, object, 0);
    SyncObjectSelection(view);
    SetSelectionVisible(view, 1);
    const bool inlineBody = (object->flags & kObjectInline) && drag.hitPart == kHitBody;
    // Tested after the selection has changed, because a toggle may have left no current object.
    // PrepareDrag comes last since it needs that object, and it gets the current one, which need
    // not be the one pressed.
    const bool drags = !(object->displayFlags & kObjectLocked) && !inlineBody && drag.hitPart > 0 &&
                       view->currentObject && PrepareDrag(view, view->currentObject);
    if (drags)
        ThePointerState().dragState = kDragObjectMove;
    else
        drag.kind = kObjectDragNone;
}

void DragObjectMove(DocumentView* view, int32_t x, int32_t y, int, uint32_t keyFlags) {
    ObjectDragState& drag = TheObjectDragState();
    // A press that starts no drag leaves the kind at none, and this test then ignores the moves
    // that follow.
    if (ThePointerState().dragState != kDragObjectMove || drag.hitPart < 0 || drag.kind == kObjectDragNone) return;
    const int32_t dx = x - drag.pressX, dy = y - drag.pressY;
    if (drag.kind == kObjectDragPressed) drag.kind = KindOfPart(drag.hitPart);
    // Once `moved` is set the distance is not tested again, so the pen can come back to its start
    // without the outline sticking.
    if (!drag.moved && BelowTravel(view, dx, dy)) {
        drag.lastKeys = keyFlags;
        return;
    }
    drag.moved = 1;
    // Must come before any new drawing, which overwrites the remembered rectangle.
    EraseFeedback(view);
    if (drag.kind == kObjectDragHorizontalGuide || drag.kind == kObjectDragVerticalGuide) {
        PlaceGuideTracking(view, x, y);
        DrawDragFeedback(view, nullptr);
        return;
    }
    drag.offsetX = dx;
    drag.offsetY = dy;
    drag.lastKeys = keyFlags;
    DrawDragFeedback(view, view->selectedObjectCount <= 1 ? view->currentObject : nullptr);
}

void FinishObjectDrag(DocumentView* view, int32_t x, int32_t y, int, uint32_t keyFlags) {
    ObjectDragState& drag = TheObjectDragState();
    lastDragKind = drag.kind;
    Document* document = view->document;
    const int32_t dx = x - drag.pressX, dy = y - drag.pressY;
    if (drag.kind == kObjectDragHorizontalGuide || drag.kind == kObjectDragVerticalGuide) {
        EraseFeedback(view);
        if (drag.moved) {
            const bool horizontal = drag.kind == kObjectDragHorizontalGuide;
            if (horizontal)
                MoveHorizontalGuide(document, view, drag.page, drag.guideIndex, SnapYToGrid(document, y));
            else
                MoveVerticalGuide(document, view, drag.page, drag.guideIndex, SnapXToGrid(document, x));
            MarkDocumentChanged(document);
        }
        drag.kind = kObjectDragNone;
        return;
    }
    // A release without a single move arrives here still as a press; on empty space it counts as a
    // rubber band.
    if (drag.kind == kObjectDragPressed && drag.hitPart == kHitNothing) drag.kind = kObjectDragRubberBand;
    const bool acts = drag.kind >= kObjectDragRubberBand && drag.kind <= kObjectDragLastHandle;
    if (!acts || (!drag.moved && BelowTravel(view, dx, dy))) {
        EraseFeedback(view);
        drag.kind = kObjectDragNone;
        return;
    }
    EraseFeedback(view);
    // The offset is taken from the release point, which may differ from the last move, and the
    // rectangle is worked out afresh from it.
    drag.offsetX = dx;
    drag.offsetY = dy;
    drag.lastKeys = keyFlags;
    DocObject* current = view->currentObject;
    int32_t r[4];
    if (!ComputeDragRectangle(view, r, view->selectedObjectCount <= 1 ? current : nullptr)) {
        drag.kind = kObjectDragNone;
        return;
    }
    if (drag.kind == kObjectDragRubberBand) {
        SetSelectionVisible(view, 0);
        RubberBandSelect(view, r);
        SetSelectionVisible(view, 1);
    } else if (drag.hitPart == kHitBody) {
        // The difference to the tracking is the offset after snapping and clamping, which may be
        // smaller or larger than the way the pen went.
        if (MoveSelectedObjects(view, r[0] - drag.tracking[0], r[1] - drag.tracking[1], kUndoTypeMoveObjects))
            MarkDocumentChanged(document);
    } else if (view->selectedObjectCount <= 1 && current && !(current->displayFlags & kObjectLocked)) {
        if (ResizeObject(view, current, r, keyFlags)) MarkDocumentChanged(document);
    }
    drag.kind = kObjectDragNone;
}

// Nothing in the document has to be put back, since objects and guides are changed only on
// release. With the kind at none, later moves are ignored.
void CancelObjectDrag(DocumentView* view) {
    lastDragKind = TheObjectDragState().kind;
    EraseFeedback(view);
    TheObjectDragState().kind = kObjectDragNone;
}

int32_t LastObjectDragKind() { return lastDragKind; }

// Draws into the caller's context, which must already have the transform of the drag page. The
// shown flag is not touched, so calls have to come in pairs: one to take the outline away, one to
// bring it back.
void DrawDraggedObjectOutlines(DrawingContext* context, DocumentView*, DocObject*) {
    if (!feedbackShown) return;
    if (shownAsLine)
        DrawTrackingLine(context, shownRectangle[0], shownRectangle[1], shownRectangle[2], shownRectangle[3]);
    else
        DrawTrackingRectangle(context, shownRectangle);
}

int DragFeedbackShown() { return feedbackShown ? 1 : 0; }

int MoveSelectedObjects(DocumentView* view, int32_t dx, int32_t dy, int32_t undoType) {
    const int32_t count = CountSelectedObjects(view);
    if (count < 1) return 0;
    auto** objects = static_cast<DocObject**>(MemAlloc(static_cast<uint32_t>(count) * sizeof(DocObject*)));
    if (!objects) return 0;
    ListSelectedObjects(view, objects, count);
    bool any = false;
    // One object that can move is enough. Without this test a selection of fixed objects would
    // leave an undo step that changes nothing.
    for (int32_t i = 0; i < count && !any; ++i) any = MovesWithSelection(objects[i]);
    // The undo step is saved before the shift, and if that fails nothing moves. An undo type of 0
    // moves without a step.
    const bool moves = any && (undoType == 0 || SaveObjectMoveUndo(view, undoType, dx, dy));
    if (moves) ShiftObjects(view->document, objects, count, dx, dy);
    MemFree(objects);
    return moves ? 1 : 0;
}

int RubberBandSelect(DocumentView* view, const int32_t rectangle[4]) {
    // The band may have been pulled in either direction, so its edges are sorted. The comparisons
    // below include the edges: an object that ends exactly where the band starts is selected.
    const int32_t left = std::min(rectangle[0], rectangle[2]), right = std::max(rectangle[0], rectangle[2]);
    const int32_t top = std::min(rectangle[1], rectangle[3]), bottom = std::max(rectangle[1], rectangle[3]);
    const int page = TheObjectDragState().page;
    SelectViewObject(view, nullptr, 0);
    view->currentPage = page;
    int32_t count = 0;
    for (DocObject* o = DragChainHead(view, page); o; o = o->next) {
        RECT r;
        ObjectRectangle(o, &r, 0);
        const bool touches = !(o->displayFlags & kObjectHidden) && r.left <= right && r.right >= left &&
                             r.top <= bottom && r.bottom >= top;
        // The bits are written straight into the objects, so the current object and the count have
        // to be kept up here and passed on by SyncObjectSelection. The last object touched in the
        // chain becomes the current one.
        o->selected =
            static_cast<uint8_t>(touches ? o->selected | kObjectSelectedBit : o->selected & ~kObjectSelectedBit);
        if (!touches) continue;
        view->currentObject = o;
        ++count;
    }
    view->selectedObjectCount = count;
    SyncObjectSelection(view);
    UpdateObjectCommandStates(view->document, view);
    UpdateToolbarStates(view);
    return 1;
}

int ResizeObject(DocumentView* view, DocObject* object, const int32_t rectangle[4], uint32_t) {
    // Saved first, while the objects still have their old size; if that fails the object is left
    // as it is.
    if (!SaveSelectedObjectsUndo(view, kUndoTypeResizeObject)) return 0;
    Document* document = view->document;
    // Invalidated before and after the change, since both the old and the new area need
    // repainting.
    InvalidateObject(document, object);
    const int part = TheObjectDragState().hitPart;
    if (part >= kFirstOuterHandle)
        ResizeMargins(view, object, rectangle);
    else
        ResizeContent(view, object, rectangle, part);
    InvalidateObject(document, object);
    return 1;
}
